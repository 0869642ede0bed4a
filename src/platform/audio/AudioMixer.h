#pragma once
// A mixer: named groups route voices to it, and its exposed float parameters apply to every
// voice routed through any of its groups:
//   "Pitch"  (default 1, clamped to [0.01, 10]) multiplies each voice's pitch;
//   "Volume" (default 1, a linear factor clamped to [0, 10]) multiplies each voice's volume.
// Setting a parameter updates every routed voice at once (the game tweens "Pitch" down in slow
// motion so that the whole world sounds slowed). Mixers are shared (std::shared_ptr) and not
// tied to a world; they own their groups.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class AudioMixerGroup;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10.0f;
  static constexpr float kMaxVolume = 10.0f;

  /// A new mixer with every parameter at its default.
  static std::shared_ptr<AudioMixer> Create(std::string name);
  ~AudioMixer();

  const std::string& name() const { return name_; }
  /// Add a group routed to this mixer. Group names need not be unique.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name);
  /// The first group with this name, or nullptr.
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  /// Set an exposed parameter ("Pitch" or "Volume"), clamped to its range, and update every
  /// routed voice. False for an unknown name (a warning the first time each name is used) or a
  /// non-finite value (refused with a warning; the parameter keeps its value).
  bool SetFloat(const std::string& name, float value);
  /// Read an exposed parameter into `value`. False for an unknown name (warned once per name;
  /// `value` is left alone).
  bool GetFloat(const std::string& name, float& value) const;

  /// The current "Pitch" and "Volume".
  float pitch() const { return pitch_; }
  float volume() const { return volume_; }

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  bool KnownName(const std::string& name) const;

  std::string name_;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  mutable std::set<std::string> warnedNames_;
};

}  // namespace platform
