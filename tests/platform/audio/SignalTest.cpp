/*
 * Checks sound synthesis by measuring the samples that come out. Pitch is counted from zero
 * crossings, loudness is read as a peak, and envelopes are run over a signal of constant ones, so
 * that each sample afterwards is the gain itself. Signal's shaping calls chain and change the
 * signal in place, which is why a comparison with the untouched sound needs a freshly made one.
 * The last test turns to clips, where raw samples and rates are cleaned on the way in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Signal.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

/// Frequency from rising zero crossings of samples [from, to) (seconds).
double Frequency(const Signal& s, double from, double to) {
  const auto& x = s.samples();
  const size_t a = static_cast<size_t>(from * s.sampleRate());
  // Cut to the signal's length, so a window that reaches past the end reads nothing outside it.
  const size_t b = std::min(x.size(), static_cast<size_t>(to * s.sampleRate()));
  size_t first = 0, last = 0, count = 0;
  // Starts one past the window's first sample, because each step also looks at the sample before.
  for (size_t i = a + 1; i < b; ++i)
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      if (count == 0) first = i;
      last = i;
      ++count;
    }
  // One crossing marks no whole period, and first would equal last, making the division below one
  // by zero.
  if (count < 2) return 0.0;
  // Crossings enclose one period fewer than their number: three at samples 100, 200 and 300 at
  // 44100 Hz give 2 × 44100 / 200 = 441 Hz.
  return static_cast<double>(count - 1) * s.sampleRate() / static_cast<double>(last - first);
}

// Takes the nearest sample, held to the last one: second 1.0 of a 1 s signal at 8000 Hz reads
// index 7999. The signal must not be empty, as size() - 1 would wrap around.
float At(const Signal& s, double seconds) {
  return s.samples()[std::min(s.samples().size() - 1, static_cast<size_t>(std::lround(seconds * s.sampleRate())))];
}

Signal Ones(float seconds, int rate = 8000) {
  return Signal(std::vector<float>(static_cast<size_t>(seconds * rate), 1.0f), rate);
}

bool AllFinite(const Signal& s) {
  for (float v : s.samples())
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

TEST(Signal, OscillatorsRunAtTheirFrequencyAtFullScale) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw})
    for (float hz : {110.0f, 440.0f, 1000.0f}) {
      SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(wave) << " at " << hz);
      Signal s = Signal::Tone(wave, hz, 0.5f);
      EXPECT_EQ(s.samples().size(), 22050u);
      EXPECT_NEAR(Frequency(s, 0.0, 0.5), hz, hz * 0.01);
      // A sample need not fall exactly on the crest of a wave, so a peak slightly under 1 passes.
      EXPECT_GT(s.Peak(), 0.97f);
      EXPECT_LE(s.Peak(), 1.0f);
      EXPECT_NEAR(s.samples()[0], wave == Wave::Square ? 1.0f : 0.0f, 1e-6f);  // starts at phase 0
    }
}

TEST(Signal, SweepsGlideLinearlyOrInEqualSteps) {
  // Half way through 200 → 800 Hz: 500 Hz linearly, 400 Hz (the geometric middle) exponentially.
  Signal linear = Signal::Sweep(Wave::Sine, 200, 800, 1.0f, Glide::Linear);
  Signal expo = Signal::Sweep(Wave::Sine, 200, 800, 1.0f, Glide::Exponential);
  EXPECT_NEAR(Frequency(linear, 0.47, 0.53), 500, 15);
  EXPECT_NEAR(Frequency(expo, 0.47, 0.53), 400, 12);
  // The pitch already moves within the window: at its middle, 0.015 s, it is 200 × 4^0.015, about
  // 204 Hz, which the tolerance covers.
  EXPECT_NEAR(Frequency(expo, 0.0, 0.03), 202, 8);
  EXPECT_NEAR(Frequency(expo, 0.97, 1.0), 790, 25);
  // Falling sweeps and a sweep to 0 Hz (exponential falls back to linear) stay finite.
  Signal down = Signal::Sweep(Wave::Triangle, 1000, 0, 0.3f);
  EXPECT_TRUE(AllFinite(down));
  // A linear fall from 1000 Hz to 0 in 0.3 s averages about 917 Hz in the first window and 333 Hz
  // in the second.
  EXPECT_GT(Frequency(down, 0.0, 0.05), Frequency(down, 0.15, 0.25));
}

TEST(Signal, NoiseIsSeededBoundedAndHeldPerHalfPeriod) {
  // The last argument is the seed. Noise at 0 Hz still sounds, unlike the square wave at 0 Hz in
  // the next test.
  Signal a = Signal::Tone(Wave::Noise, 0, 0.2f, 44100, 7);
  Signal b = Signal::Tone(Wave::Noise, 0, 0.2f, 44100, 7);
  Signal c = Signal::Tone(Wave::Noise, 0, 0.2f, 44100, 8);
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.samples(), c.samples());
  double sum = 0;
  for (float v : a.samples()) {
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / a.samples().size(), 0.0, 0.05);
  // At 1000 Hz a new value every half period: about 2000 changes a second.
  Signal held = Signal::Tone(Wave::Noise, 1000, 1.0f, 44100, 3);
  int changes = 0;
  for (size_t i = 1; i < held.samples().size(); ++i) changes += held.samples()[i] != held.samples()[i - 1];
  EXPECT_NEAR(changes, 2000, 5);
}

TEST(Signal, DegenerateRequestsGiveEmptyOrSilentFiniteSignals) {
  const float nan = std::nanf("");
  for (float seconds : {0.0f, -1.0f, nan, -INFINITY}) {
    EXPECT_TRUE(Signal::Tone(Wave::Sine, 440, seconds).samples().empty());
    EXPECT_TRUE(Signal::Silence(seconds).samples().empty());
  }
  EXPECT_EQ(Signal::Tone(Wave::Sine, 440, INFINITY, 8000).samples().size(), 30u * 8000u);  // capped
  for (float hz : {0.0f, -5.0f, nan, INFINITY}) {
    SCOPED_TRACE(hz);
    Signal s = Signal::Tone(Wave::Square, hz, 0.1f);
    EXPECT_TRUE(AllFinite(s));
    // A frequency that is not finite and positive must give silence; a square wave stuck at phase
    // 0 would stay at 1 instead.
    EXPECT_EQ(s.Peak(), 0.0f);
  }
  EXPECT_EQ(Signal::Tone(Wave::Sine, 440, 1.0f, 0).sampleRate(), 44100);
  Signal s = Signal::Tone(Wave::Sine, 440, 0.1f);
  // Every step gets unusable numbers, and the signal is mixed into itself, so source and target
  // are the same buffer. Only finite samples are asked for here, not a certain level.
  s.Adsr(nan, -1, nan, INFINITY).Decay(nan, nan).LowPass(nan).Gain(nan).Mix(s, nan, nan).NormalizePeak(nan);
  EXPECT_TRUE(AllFinite(s));
  Signal empty;
  empty.Adsr(0.1f, 0.1f, 0.5f, 0.1f).Decay(0.1f, 0.1f).LowPass(100).NormalizePeak();
  EXPECT_TRUE(empty.samples().empty());
}

TEST(Signal, AdsrShapesAttackDecaySustainRelease) {
  struct Case {
    float a, d, s, r;
    double t, gain;
  };
  const Case cases[] = {
      // 1 s: attack 0.1, decay 0.2 to 0.5, release the last 0.3.
      {0.1f, 0.2f, 0.5f, 0.3f, 0.0, 0.0},
      {0.1f, 0.2f, 0.5f, 0.3f, 0.05, 0.5},
      {0.1f, 0.2f, 0.5f, 0.3f, 0.1, 1.0},
      {0.1f, 0.2f, 0.5f, 0.3f, 0.2, 0.75},
      {0.1f, 0.2f, 0.5f, 0.3f, 0.5, 0.5},
      {0.1f, 0.2f, 0.5f, 0.3f, 0.85, 0.25},
      {0.1f, 0.2f, 0.5f, 0.3f, 1.0, 0.0},
      // Times adding up to 4 s on a 1 s signal shrink to a quarter: 0.25, 0.25, 0.5.
      {1.0f, 1.0f, 0.5f, 2.0f, 0.25, 1.0},
      {1.0f, 1.0f, 0.5f, 2.0f, 0.5, 0.5},
      {1.0f, 1.0f, 0.5f, 2.0f, 0.75, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.d << " " << c.s << " " << c.r << " at " << c.t);
    // Made anew for each case, because Adsr multiplies the samples in place and a second envelope
    // would stack on the first.
    Signal s = Ones(1.0f);
    s.Adsr(c.a, c.d, c.s, c.r);
    // At 0.2 s the first envelope is half way down its decay from 1 to 0.5, so 0.75; at 0.85 s it
    // is half way through its release from 0.5, so 0.25.
    EXPECT_NEAR(At(s, c.t), c.gain, 0.01);
  }
}

TEST(Signal, DecayRisesThenFallsExponentially) {
  Signal s = Ones(1.0f);
  // The rise is linear over 0.1 s, then the gain is exp(-(t - 0.1) / 0.2): one time constant has
  // passed at 0.3 s and three at 0.7 s.
  s.Decay(0.1f, 0.2f);
  EXPECT_NEAR(At(s, 0.05), 0.5, 0.01);
  EXPECT_NEAR(At(s, 0.1), 1.0, 0.01);
  EXPECT_NEAR(At(s, 0.3), std::exp(-1.0), 0.01);
  EXPECT_NEAR(At(s, 0.7), std::exp(-3.0), 0.01);
}

TEST(Signal, LowPassKeepsLowTonesAndCutsHighOnes) {
  Signal low = Signal::Tone(Wave::Sine, 100, 0.5f);
  Signal high = Signal::Tone(Wave::Sine, 8000, 0.5f);
  low.LowPass(500);
  high.LowPass(500);
  // Steady state, past the filter's start-up: a one-pole passes 100 Hz whole and 8 kHz at ~1/16.
  auto steadyPeak = [](const Signal& s) {
    float m = 0.0f;
    for (size_t i = s.samples().size() / 2; i < s.samples().size(); ++i) m = std::max(m, std::fabs(s.samples()[i]));
    return m;
  };
  // An ideal one-pole at 500 Hz passes 100 Hz at 1 / sqrt(1 + 0.2²), about 0.98.
  EXPECT_GT(steadyPeak(low), 0.95f);
  EXPECT_NEAR(steadyPeak(high), 0.066f, 0.01f);
  Signal cut = Signal::Tone(Wave::Sine, 100, 0.1f);
  // A cutoff of 0 silences the signal; it does not switch the filter off.
  EXPECT_EQ(cut.LowPass(0).Peak(), 0.0f);
  Signal open = Signal::Tone(Wave::Sine, 100, 0.1f);
  // A cutoff above half the sample rate, here 22050 Hz, must leave every sample exactly as it was.
  EXPECT_EQ(open.LowPass(30000).samples(), Signal::Tone(Wave::Sine, 100, 0.1f).samples());
}

TEST(Signal, MixAppendAndNormalise) {
  Signal a = Ones(0.5f);
  // Starts at 0.25 s with gain 0.5: the overlap sums to 1.5, unclamped, and the tail past 0.5 s
  // holds 0.5 alone.
  a.Mix(Ones(0.5f), 0.25f, 0.5f);
  EXPECT_NEAR(a.seconds(), 0.75f, 1e-4f);  // grown to hold the later signal
  EXPECT_FLOAT_EQ(At(a, 0.1), 1.0f);
  EXPECT_FLOAT_EQ(At(a, 0.4), 1.5f);
  EXPECT_FLOAT_EQ(At(a, 0.6), 0.5f);
  // Another sample rate is resampled: 0.5 s at 16 kHz mixed into 8 kHz is still 0.5 s.
  Signal b = Ones(0.1f);
  b.Mix(Ones(0.5f, 16000));
  EXPECT_NEAR(b.seconds(), 0.5f, 1e-3f);
  b.Append(Ones(0.25f, 16000));
  EXPECT_NEAR(b.seconds(), 0.75f, 1e-3f);
  EXPECT_EQ(b.sampleRate(), 8000);

  Signal loud = Signal::Tone(Wave::Saw, 300, 0.2f).Gain(3.0f);
  // Each call works on the result of the one before, so the target is reached by scaling down
  // twice and then up.
  EXPECT_FLOAT_EQ(loud.NormalizePeak().Peak(), 0.5f);
  EXPECT_FLOAT_EQ(loud.NormalizePeak(0.25f).Peak(), 0.25f);
  EXPECT_FLOAT_EQ(loud.NormalizePeak(4.0f).Peak(), 1.0f);  // never past full scale
  Signal silent = Signal::Silence(0.1f);
  // Silence has no peak to divide by and has to stay silent.
  EXPECT_EQ(silent.NormalizePeak().Peak(), 0.0f);
}

TEST(AudioClip, FromSamplesCleansSamplesAndRate) {
  Log::ClearWarnings();
  auto clip = AudioClip::FromSamples("Pop", {0.5f, std::nanf(""), 2.0f, -3.0f, INFINITY}, 8000);
  EXPECT_EQ(clip->name(), "Pop");
  // Values that are not finite become 0, so infinity does not turn into full scale; finite ones
  // are clamped to ±1.
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 0.0f, 1.0f, -1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(clip->length(), 5.0f / 8000);
  // Cleaning samples is silent, whereas the unusable rate below is replaced with one warning.
  EXPECT_TRUE(Log::Warnings().empty());
  auto bad = AudioClip::FromSamples("Bad", std::vector<float>(100), 0);
  EXPECT_EQ(bad->sampleRate(), 44100);
  EXPECT_EQ(Log::Warnings().size(), 1u);
  auto fromSignal = AudioClip::FromSignal("Tone", Signal::Tone(Wave::Sine, 440, 0.25f, 22050));
  EXPECT_EQ(fromSignal->sampleRate(), 22050);
  EXPECT_NEAR(fromSignal->length(), 0.25f, 1e-4f);
}
