#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Signal.h"
#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
    Log::Warning("Audio: clip \"" + name + "\" has sample rate " + std::to_string(sampleRate) + "; using " +
                 std::to_string(kDefaultSampleRate));
    sampleRate = kDefaultSampleRate;
  }
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::FromSignal(std::string name, const Signal& signal) {
  return FromSamples(std::move(name), signal.samples(), signal.sampleRate());
}

}  // namespace platform
