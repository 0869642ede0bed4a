/*
 * Makes clips either from finished samples or from a recipe that runs on first use. Both ways pass
 * through Clean, so readers get the same guarantees. The made_ flag and the once-flag carry a
 * recipe clip from empty to filled across threads.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Signal.h"
#include "platform/core/Log.h"

namespace platform {

void AudioClip::Clean(const std::string& name, std::vector<float>& samples, int& sampleRate) {
  if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
    Log::Warning("Audio: clip \"" + name + "\" has sample rate " + std::to_string(sampleRate) + "; using " +
                 std::to_string(kDefaultSampleRate));
    sampleRate = kDefaultSampleRate;
  }
  // 1.5 becomes 1, but infinity and NaN become 0; clamp alone would let NaN through.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  Clean(name, samples, sampleRate);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(std::string name, std::function<Signal()> recipe) {
  // Without a recipe the clip is simply empty and already made, so first use has nothing to call.
  if (!recipe) return FromSamples(std::move(name), {}, kDefaultSampleRate);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), {}, kDefaultSampleRate));
  clip->recipe_ = std::move(recipe);
  // The flag starts true, so it must be cleared before the clip is handed out, or readers would
  // take the empty samples as final.
  clip->made_.store(false, std::memory_order_release);
  return clip;
}

// Runs once, under the clip's once-flag: other threads asking meanwhile wait for it.
void AudioClip::Make() const {
  // The recipe must not ask this same clip for its samples: that would wait on the once-flag it is
  // running under.
  Signal signal = recipe_();
  std::vector<float> samples = signal.samples();
  int rate = signal.sampleRate();
  Clean(name_, samples, rate);
  samples_ = std::move(samples);
  sampleRate_ = rate;
  recipe_ = nullptr;
  // Stored last: the release pairs with the acquire load in Made(), so a thread that sees true
  // also sees the samples and rate.
  made_.store(true, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::FromSignal(std::string name, const Signal& signal) {
  return FromSamples(std::move(name), signal.samples(), signal.sampleRate());
}

}  // namespace platform
