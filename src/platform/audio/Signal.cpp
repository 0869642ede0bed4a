/*
 * Synthesises single-channel sound as float samples at one rate and then shapes it in place.
 * Silence, Tone and Sweep create samples, the latter two through Oscillate; the envelope, filter,
 * gain and mixing steps modify them and return the same object, so chained calls apply in the
 * order written. Unusable numbers are replaced without a report: a rate out of range becomes 44100
 * and a non-finite sample becomes 0.
 */
#include "platform/audio/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

int ValidRate(int sampleRate) { return sampleRate >= 8000 && sampleRate <= 192000 ? sampleRate : 44100; }

size_t SampleCount(float seconds, int sampleRate) {
  if (!(seconds > 0.0f)) return 0;  // also catches NaN
  // Capped before the conversion, which bounds the allocation and turns infinity into the maximum
  // length.
  seconds = std::min(seconds, Signal::kMaxSeconds);
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

float CleanHz(float hz, int sampleRate) {
  if (!std::isfinite(hz) || hz < 0.0f) return 0.0f;
  // Half the sample rate is the highest frequency the samples can represent: at 44100, a request
  // for 30000 becomes 22050.
  return std::min(hz, 0.5f * static_cast<float>(sampleRate));
}

size_t Seconds(float seconds, int sampleRate) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

// xorshift32: the synthesiser's own generator, so that making a sound never moves the game's
// shared random sequence.
float NextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Maps the 32-bit state onto -1 to 1; 3221225472 gives 1.5 - 1 = 0.5.
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Expects phase in [0, 1). Sine, triangle and saw start at 0, while square starts at 1. Noise has
// no shape here because Oscillate produces it itself.
double Periodic(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::Triangle:
      if (phase < 0.25) return 4.0 * phase;
      if (phase < 0.75) return 2.0 - 4.0 * phase;
      return 4.0 * phase - 4.0;
    case Wave::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
      return phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0;
    case Wave::Noise:
      break;
  }
  return 0.0;
}

}  // namespace

Signal::Signal(std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(ValidRate(sampleRate)) {
  // A single NaN would otherwise stay in LowPass's running value and spoil the samples after it.
  for (float& s : samples_)
    if (!std::isfinite(s)) s = 0.0f;
}

Signal Signal::Silence(float seconds, int sampleRate) {
  sampleRate = ValidRate(sampleRate);
  return Signal(std::vector<float>(SampleCount(seconds, sampleRate), 0.0f), sampleRate);
}

Signal Signal::Tone(Wave wave, float hz, float seconds, int sampleRate, uint32_t seed) {
  return Oscillate(wave, hz, hz, seconds, Glide::Linear, sampleRate, seed);
}

Signal Signal::Sweep(Wave wave, float fromHz, float toHz, float seconds, Glide glide, int sampleRate, uint32_t seed) {
  return Oscillate(wave, fromHz, toHz, seconds, glide, sampleRate, seed);
}

Signal Signal::Oscillate(Wave wave, float fromHz, float toHz, float seconds, Glide glide, int sampleRate,
                         uint32_t seed) {
  sampleRate = ValidRate(sampleRate);
  const size_t n = SampleCount(seconds, sampleRate);
  const double f0 = CleanHz(fromHz, sampleRate);
  const double f1 = CleanHz(toHz, sampleRate);
  // The exponential glide needs the ratio of both ends, so a zero at either end falls back to
  // linear.
  const bool exponential = glide == Glide::Exponential && f0 > 0.0 && f1 > 0.0;
  std::vector<float> out(n);
  uint32_t state = seed != 0 ? seed : 0x9E3779B9u;  // xorshift must not start at 0
  float held = NextNoise(state);
  double phase = 0.0;  // cycles, kept in [0, 1)
  const double rate = sampleRate;
  for (size_t i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last sample exactly on the end frequency. Halfway from 100 to 400
    // Hz, the exponential glide is at 200 and the linear one at 250.
    const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    const double hz = exponential ? f0 * std::pow(f1 / f0, t) : f0 + (f1 - f0) * t;
    if (wave == Wave::Noise) {
      // A new value at every half period; white when that is a sample or less.
      if (hz <= 0.0 || 2.0 * hz >= rate) {
        held = NextNoise(state);
      } else {
        // Here phase counts half periods: 2205 Hz at 44100 adds 0.1 per sample, so a value is held
        // for about ten samples.
        phase += 2.0 * hz / rate;
        if (phase >= 1.0) {
          phase -= std::floor(phase);
          held = NextNoise(state);
        }
      }
      out[i] = held;
      continue;
    }
    out[i] = static_cast<float>(Periodic(wave, phase));
    // Phase is accumulated rather than computed from time, so the wave stays continuous while the
    // frequency glides.
    phase += hz / rate;
    phase -= std::floor(phase);
  }
  // With no frequency the phase stays at 0, where a square wave would hold a constant 1 instead of
  // silence.
  if (f0 == 0.0 && f1 == 0.0 && wave != Wave::Noise) std::fill(out.begin(), out.end(), 0.0f);
  return Signal(std::move(out), sampleRate);
}

Signal& Signal::Adsr(float attack, float decay, float sustain, float release) {
  const size_t n = samples_.size();
  if (n == 0) return *this;
  auto clean = [](float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; };
  double a = clean(attack), d = clean(decay), r = clean(release);
  const double level = std::isfinite(sustain) ? std::clamp(sustain, 0.0f, 1.0f) : 0.0;
  const double total = static_cast<double>(n) / sampleRate_;
  // Stages too long for the signal shrink in proportion: 0.2, 0.2 and 0.4 s on a 0.4 s signal
  // become 0.1, 0.1 and 0.2.
  if (a + d + r > total) {
    const double k = total / (a + d + r);
    a *= k;
    d *= k;
    r *= k;
  }
  const double releaseStart = total - r;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    double g;
    // A zero-length attack or decay fails its test, so neither division sees a zero.
    if (t < a)
      g = t / a;
    else if (t < a + d)
      g = 1.0 - (1.0 - level) * (t - a) / d;
    else
      g = level;
    // Scaling keeps a + d <= releaseStart, so the release always falls from the sustain level.
    if (t >= releaseStart && r > 0.0) g = level * std::max(0.0, (total - t) / r);
    samples_[i] = static_cast<float>(samples_[i] * g);
  }
  return *this;
}

Signal& Signal::Decay(float attack, float timeConstant) {
  const double a = std::isfinite(attack) && attack > 0.0f ? attack : 0.0;
  const double tau = std::isfinite(timeConstant) ? timeConstant : 0.0;
  for (size_t i = 0; i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    double g;
    // One time constant after the attack the gain is about 0.37. With a time constant of zero or
    // less, what follows the attack is silent.
    if (t < a)
      g = t / a;
    else
      g = tau > 0.0 ? std::exp(-(t - a) / tau) : 0.0;
    samples_[i] = static_cast<float>(samples_[i] * g);
  }
  return *this;
}

Signal& Signal::LowPass(float cutoffHz) {
  // Written as a negation so that NaN also silences the signal.
  if (!(cutoffHz > 0.0f)) return Gain(0.0f);
  if (cutoffHz >= 0.5f * static_cast<float>(sampleRate_)) return *this;
  // Share of the remaining distance to the input covered per sample: 1000 Hz at 44100 gives about
  // 0.13, and a lower cutoff gives less and so smooths more.
  const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate_);
  double y = 0.0;
  for (float& s : samples_) {
    y += k * (s - y);
    s = static_cast<float>(y);
  }
  return *this;
}

Signal& Signal::Gain(float factor) {
  if (!std::isfinite(factor)) factor = 0.0f;
  for (float& s : samples_) s *= factor;
  return *this;
}

std::vector<float> Signal::ResampledTo(int sampleRate) const {
  if (sampleRate == sampleRate_ || samples_.empty()) return samples_;
  // Source samples per output sample. From 22050 to 44100 it is 0.5, so output 3 reads position
  // 1.5, midway between samples 1 and 2.
  const double ratio = static_cast<double>(sampleRate_) / sampleRate;
  const size_t n = static_cast<size_t>(std::lround(static_cast<double>(samples_.size()) / ratio));
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) * ratio;
    const size_t j = std::min(static_cast<size_t>(x), samples_.size() - 1);
    // At the last sample both neighbours are the same one, which holds its value instead of
    // reading past the end.
    const size_t k = std::min(j + 1, samples_.size() - 1);
    const double f = x - static_cast<double>(j);
    out[i] = static_cast<float>(samples_[j] * (1.0 - f) + samples_[k] * f);
  }
  return out;
}

Signal& Signal::Mix(const Signal& other, float atSeconds, float gain) {
  if (!std::isfinite(gain)) gain = 0.0f;
  // A separate copy even at equal rates, so a signal can be mixed into itself although the resize
  // below may move its storage.
  const std::vector<float> src = other.ResampledTo(sampleRate_);
  // A negative or NaN start becomes 0.
  const size_t offset = Seconds(std::min(atSeconds, kMaxSeconds), sampleRate_);
  // Grows but does not shrink: 0.5 s mixed at 0.8 s into a 1 s signal makes it 1.3 s. Sums are not
  // clamped and may pass 1.
  if (offset + src.size() > samples_.size()) samples_.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) samples_[offset + i] += src[i] * gain;
  return *this;
}

Signal& Signal::Append(const Signal& other) {
  // The copy also allows appending a signal to itself, as insert must not read from the vector it
  // is growing.
  const std::vector<float> src = other.ResampledTo(sampleRate_);
  samples_.insert(samples_.end(), src.begin(), src.end());
  return *this;
}

Signal& Signal::NormalizePeak(float peak) {
  const float target = std::isfinite(peak) ? std::clamp(peak, 0.0f, 1.0f) : 0.0f;
  const float current = Peak();
  // A silent signal is left alone, avoiding a division by zero. A peak of 0.5 with target 0.8 is
  // scaled by 1.6.
  if (current > 0.0f) Gain(target / current);
  return *this;
}

float Signal::Peak() const {
  float m = 0.0f;
  for (float s : samples_) m = std::max(m, std::fabs(s));
  return m;
}

}  // namespace platform
