// A voice restarted (or stopped) while it sounds must not cut off in one sample: the wave driver
// records what the device mixes, and no step from one sample to the next may be larger than the
// tones themselves ever make. The device is process-wide and reads its configuration when first
// opened, so this program has this one test and sets the environment before anything plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/Signal.h"
#include "platform/core/World.h"
#include "support/WaveRecording.h"

using namespace platform;
using namespace testsupport;
namespace fs = std::filesystem;

TEST(RestartFade, ARestartOrAStopWhileSoundingRampsTheOldSoundOut) {
  const fs::path dir = fs::temp_directory_path() / ("silkloop-fade-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "out.wav";
  RecordToWave(dir, wav);

  constexpr float kPeak = 0.6f;
  constexpr float kHz = 150.0f;
  {
    World world;
    // A plain sine that starts at zero: its own steps are tiny, so any big step is a cut.
    auto tone = AudioClip::FromSignal("Tone", Signal::Tone(Wave::Sine, kHz, 1.0f).NormalizePeak(kPeak));
    AudioSource* s = world.CreateObject("Tone")->AddComponent<AudioSource>([&](AudioSource& a) {
      a.playOnAwake = false;
      a.clip = tone;
    });
    // Restarts at moments that fall all over the wave's phase, at two pitches (a slowed world
    // plays the same sound lower), then a stop mid-sound.
    const double gaps[] = {0.083, 0.121, 0.097, 0.143, 0.071, 0.109, 0.133, 0.089};
    s->Play();
    ASSERT_TRUE(world.audio().audible()) << "the wave driver did not open";
    for (size_t i = 0; i < std::size(gaps); ++i) {
      if (i == 4) s->SetPitch(0.3f);
      Render(gaps[i]);
      s->Play();
    }
    Render(0.12);
    s->Stop();
    Render(0.1);
  }
  ASSERT_FALSE(OpenAlBackend::DeviceOpen());

  const WaveFile w = ReadWave(wav);
  ASSERT_EQ(w.bits, 16);
  ASSERT_GT(w.sampleRate, 0);
  float loudest = 0.0f, step = 0.0f;
  for (size_t i = 1; i < w.samples.size(); ++i) {
    loudest = std::max(loudest, std::fabs(w.samples[i]));
    step = std::max(step, std::fabs(w.samples[i] - w.samples[i - 1]));
  }
  ASSERT_GT(loudest, kPeak * 0.8f) << "the tone was heard";
  // A cut drops by up to the whole peak in one sample (about 0.6 at these random phases: the
  // largest of nine cuts is practically never under a quarter of it). The sine's own steps and
  // the fade's are far smaller; the old sound and the new one overlap while the old one fades,
  // which steepens the wave a little but cuts nothing, however loaded the machine is.
  const float own = 2.0f * 3.14159265f * kHz / static_cast<float>(w.sampleRate) * kPeak;
  EXPECT_LT(step, kPeak * 0.25f) << "largest step " << step << " of a peak " << loudest << " (the sine's own " << own
                                 << ")";
  fs::remove_all(dir);
}
