#pragma once
// A sound's samples: mono float PCM at a sample rate, with a name. Clips are immutable once made
// and shared (std::shared_ptr) between every voice that plays them.
#include <memory>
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

  const std::string& name() const { return name_; }
  /// Samples per second.
  int sampleRate() const { return sampleRate_; }
  /// Number of samples.
  size_t sampleCount() const { return samples_.size(); }
  /// Length in seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace platform
