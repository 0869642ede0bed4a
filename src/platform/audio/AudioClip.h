#pragma once
// A sound's samples: mono float PCM at a sample rate, with a name. Clips are immutable once made
// and shared (std::shared_ptr) between every voice that plays them. A clip made from a recipe
// synthesises its samples the first time anything asks about them (a play, its length), once,
// whichever thread asks first: a run that never plays a sound never pays for it.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Signal;

class AudioClip {
 public:
  static constexpr int kMinSampleRate = 8000;
  static constexpr int kMaxSampleRate = 192000;
  static constexpr int kDefaultSampleRate = 44100;

  /// Make a clip from mono samples (full scale is [-1, 1]). Non-finite samples become 0 and
  /// samples beyond full scale are clamped. A sample rate outside [8000, 192000] logs a warning
  /// and 44100 is used.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate);
  /// Make a clip from a synthesised signal (its samples and sample rate).
  static std::shared_ptr<AudioClip> FromSignal(std::string name, const Signal& signal);
  /// Make a clip whose signal `recipe` makes on first use (the same rules as FromSignal then).
  static std::shared_ptr<AudioClip> FromRecipe(std::string name, std::function<Signal()> recipe);

  const std::string& name() const { return name_; }
  /// Samples per second.
  int sampleRate() const { return Made().sampleRate_; }
  /// Number of samples.
  size_t sampleCount() const { return Made().samples_.size(); }
  /// Length in seconds at pitch 1.
  float length() const {
    const AudioClip& c = Made();
    return static_cast<float>(static_cast<double>(c.samples_.size()) / c.sampleRate_);
  }
  const std::vector<float>& samples() const { return Made().samples_; }
  /// Whether the samples exist yet (a recipe clip before its first use: false).
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}
  static void Clean(const std::string& name, std::vector<float>& samples, int& sampleRate);
  const AudioClip& Made() const {
    if (!made_.load(std::memory_order_acquire)) std::call_once(once_, [this] { Make(); });
    return *this;
  }
  void Make() const;
  std::string name_;
  mutable std::vector<float> samples_;
  mutable int sampleRate_;
  mutable std::function<Signal()> recipe_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{true};
};

}  // namespace platform
