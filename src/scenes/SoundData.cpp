/*
 * Loads the sound recipes and renders them into samples. Finish() is the outer call: it has
 * Synthesise() render the voice, then fades and normalises the result. Synthesise() and Mix() call
 * each other, one level of the recipe tree at a time, until a voice has no steps that mix further
 * layers in.
 */
#include "scenes/SoundData.h"

namespace game::sound_data {

namespace {

constexpr content::EnumName<Wave> kWaveNames[] = {{"sine", Wave::Sine},     {"triangle", Wave::Triangle},
                                                  {"square", Wave::Square}, {"saw", Wave::Saw},
                                                  {"noise", Wave::Noise},   {"silence", Wave::Silence}};
constexpr content::EnumName<Glide> kGlideNames[] = {{"linear", Glide::Linear}, {"exponential", Glide::Exponential}};

platform::Wave HostWave(Wave w) {
  switch (w) {
    case Wave::Triangle:
      return platform::Wave::Triangle;
    case Wave::Square:
      return platform::Wave::Square;
    case Wave::Saw:
      return platform::Wave::Saw;
    case Wave::Noise:
      return platform::Wave::Noise;
    // Silence would land here too, but Synthesise() handles it before asking for a host wave.
    default:
      return platform::Wave::Sine;
  }
}

void Mix(platform::Signal& into, const Step& step, int sampleRate) {
  // Notes take precedence over `repeat`, and a negative `repeat` counts as 0 rather than wrapping
  // to a huge size_t. With at 0.1, every 0.2 and repeat 3, the rounds start at 0.1, 0.3 and 0.5
  // seconds.
  const size_t rounds = step.notes.empty() ? static_cast<size_t>(std::max(step.repeat, 0)) : step.notes.size();
  float at = step.at;
  for (size_t i = 0; i < rounds; ++i) {
    for (const Layer& layer : step.mix) {
      Voice voice = layer.voice;
      if (!step.notes.empty()) voice.hz = step.notes[i];
      voice.hz *= layer.detune;
      // Both ends of a sweep are detuned, which keeps its interval the same. The voice is a copy,
      // so the shared recipe stays as loaded.
      if (voice.toHz) *voice.toHz *= layer.detune;
      into.Mix(Synthesise(voice, sampleRate), at + layer.at, layer.gain);
    }
    at += step.every;
  }
}

}  // namespace

std::span<const content::EnumName<Wave>> Names(Wave) { return kWaveNames; }
std::span<const content::EnumName<Glide>> Names(Glide) { return kGlideNames; }

const Sounds& SoundsData() {
  static const Sounds data = content::Load<Sounds>("sounds.json");
  return data;
}

platform::Signal Synthesise(const Voice& voice, int sampleRate) {
  using platform::Signal;
  const auto seed = static_cast<uint32_t>(voice.seed);
  const platform::Glide glide = voice.glide == Glide::Linear ? platform::Glide::Linear : platform::Glide::Exponential;
  Signal out = voice.wave == Wave::Silence ? Signal::Silence(voice.seconds, sampleRate)
               : voice.toHz
                   ? Signal::Sweep(HostWave(voice.wave), voice.hz, *voice.toHz, voice.seconds, glide, sampleRate, seed)
                   : Signal::Tone(HostWave(voice.wave), voice.hz, voice.seconds, sampleRate, seed);
  for (const Step& step : voice.steps) {
    if (step.lowPass) out.LowPass(*step.lowPass);
    if (step.decay) out.Decay((*step.decay)[0], (*step.decay)[1]);
    if (step.adsr) out.Adsr((*step.adsr)[0], (*step.adsr)[1], (*step.adsr)[2], (*step.adsr)[3]);
    if (!step.mix.empty()) Mix(out, step, sampleRate);
  }
  return out;
}

platform::Signal Finish(const Sounds& file, const Voice& voice, int sampleRate) {
  // The envelope holds full level and only shapes the release. The peak is set last, so it is
  // measured on the faded samples.
  return Synthesise(voice, sampleRate).Adsr(0.0f, 0.0f, 1.0f, file.fadeOut).NormalizePeak(file.peak);
}

}  // namespace game::sound_data
