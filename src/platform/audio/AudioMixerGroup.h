#pragma once
// A group of a mixer: the output an AudioSource is routed to. It keeps the sources routed to it
// (in the order they were routed) so that a change of its mixer reaches them at once.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioMixer;
class AudioSource;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  /// The mixer this group belongs to; nullptr once that mixer is gone.
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  /// Factors applied to voices routed here: the mixer's "Pitch" and "Volume" (1 and 1 once the
  /// mixer is gone).
  float pitchFactor() const;
  float volumeFactor() const;
  /// Sources routed here now.
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  friend class AudioMixer;
  friend class AudioSource;
  AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer)
      : name_(std::move(name)), mixer_(std::move(mixer)) {}
  void Route(AudioSource* source);
  void Unroute(AudioSource* source);
  /// The mixer changed: every routed source updates its voice.
  void RefreshSources();

  std::string name_;
  std::weak_ptr<AudioMixer> mixer_;
  std::vector<AudioSource*> sources_;
};

}  // namespace platform
