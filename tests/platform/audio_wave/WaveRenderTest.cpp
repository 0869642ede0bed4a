// Plays through OpenAL Soft's "wave" driver, which records what the device mixes into a WAVE
// file, and checks the file: the pitched parts must come out at the pitched frequency. The device
// is process-wide and reads its configuration when first opened, so this program has this one
// test and sets the environment before anything plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/Signal.h"
#include "platform/core/World.h"
#include "support/WaveRecording.h"

using namespace platform;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

float PeakOf(const WaveFile& w, const SoundRun& r) {
  float m = 0.0f;
  const size_t n = r.end - r.begin;
  for (size_t i = r.begin + n / 5; i < r.end - n / 5; ++i) m = std::max(m, std::fabs(w.samples[i]));
  return m;
}

}  // namespace

TEST(WaveDriver, RendersVoicesAtTheirEffectivePitchAndVolume) {
  const fs::path dir = fs::temp_directory_path() / ("silkloop-wave-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "out.wav";
  RecordToWave(dir, wav);

  {
    World world;
    auto mixer = AudioMixer::Create("Mixer");
    auto master = mixer->AddGroup("Master");
    auto tone = AudioClip::FromSignal("Tone", Signal::Tone(Wave::Sine, 440, 1.0f).NormalizePeak(0.5f));
    GameObject* obj = world.CreateObject("Tone");
    AudioSource* s = obj->AddComponent<AudioSource>([&](AudioSource& a) {
      a.playOnAwake = false;
      a.clip = tone;
      a.SetLoop(true);
      a.SetOutputAudioMixerGroup(master);
    });
    s->Play();
    ASSERT_TRUE(world.audio().audible()) << "the wave driver did not open";
    std::printf("device: %s\n", world.audio().Backend().Describe().c_str());

    {
      // A second world shares the device and the clip's buffer; it plays unheard.
      World other;
      AudioSource* quiet = other.CreateObject("Quiet")->AddComponent<AudioSource>([&](AudioSource& a) {
        a.playOnAwake = false;
        a.clip = tone;
        a.SetVolume(0.0f);
      });
      quiet->Play();
      EXPECT_EQ(OpenAlBackend::DeviceUsers(), 2);
      EXPECT_EQ(OpenAlBackend::CachedBufferCount(), 1u);
    }
    EXPECT_TRUE(OpenAlBackend::DeviceOpen());
    EXPECT_EQ(OpenAlBackend::DeviceUsers(), 1);
    s->Stop();
    Render(0.15);

    auto part = [&](double seconds) {
      s->Play();
      Render(seconds);
      s->Stop();
      Render(0.15);
    };
    part(0.4);  // 1: 440 Hz
    mixer->SetFloat("Pitch", 0.5f);
    part(0.4);  // 2: 220 Hz through the mixer
    mixer->SetFloat("Pitch", 1.0f);
    s->SetPitch(1.5f);
    part(0.4);  // 3: 660 Hz through the voice
    s->SetPitch(1.0f);
    s->Play();  // 4: 440 Hz, then the mixer drops to half while it plays
    Render(0.4);
    mixer->SetFloat("Pitch", 0.5f);
    Render(0.4);
    s->Stop();
    Render(0.15);
    mixer->SetFloat("Pitch", 1.0f);
    mixer->SetFloat("Volume", 0.5f);
    part(0.4);  // 5: 440 Hz at half the volume
  }
  EXPECT_FALSE(OpenAlBackend::DeviceOpen());  // closed with the last world: the file is complete

  const WaveFile w = ReadWave(wav);
  ASSERT_EQ(w.channels, 1);
  ASSERT_EQ(w.bits, 16);
  ASSERT_GT(w.sampleRate, 0);
  const auto runs = SoundRuns(w.samples, static_cast<size_t>(w.sampleRate / 20));
  ASSERT_EQ(runs.size(), 5u) << "expected five parts of sound in " << w.samples.size() << " samples";
  for (const SoundRun& r : runs) ASSERT_GT(r.end - r.begin, static_cast<size_t>(w.sampleRate / 5));

  struct Expect {
    int run;
    double from, to, hz;
  };
  const Expect expects[] = {
      {0, 0.2, 0.8, 440}, {1, 0.2, 0.8, 220}, {2, 0.2, 0.8, 660},
      {3, 0.1, 0.4, 440}, {3, 0.6, 0.9, 220}, {4, 0.2, 0.8, 440},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(testing::Message() << "part " << e.run + 1 << " from " << e.from);
    EXPECT_NEAR(FrequencyOf(w, runs[static_cast<size_t>(e.run)], e.from, e.to), e.hz, e.hz * 0.1);
  }
  const float full = PeakOf(w, runs[0]);
  EXPECT_GT(full, 0.3f);
  EXPECT_NEAR(PeakOf(w, runs[4]), full * 0.5f, full * 0.1f);
  fs::remove_all(dir);
}
