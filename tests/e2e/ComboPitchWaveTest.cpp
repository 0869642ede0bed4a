// Plays the combo ding through the game's sound registry on OpenAL Soft's "wave" driver, which
// records what the device mixes into a WAVE file, and checks that a play at pitch 1.5 comes out
// 1.5 times as high as a plain one. The device is process-wide and reads its configuration when
// first opened, so this program has this one test and sets the environment before anything plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/AudioManagerScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/World.h"
#include "scenes/SoundBank.h"
#include "support/WaveRecording.h"

using game::AudioManagerScript;
using namespace platform;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

/// The loud body of a ring: from 5% to 60% of the run.
double RingFrequency(const WaveFile& w, const SoundRun& r) { return FrequencyOf(w, r, 0.05, 0.6); }

}  // namespace

TEST(ComboDingOnTheWaveDriver, APlayAtPitchOneAndAHalfSoundsOneAndAHalfTimesAsHigh) {
  const fs::path dir = fs::temp_directory_path() / ("silkloop-game-wave-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "out.wav";
  RecordToWave(dir, wav);

  const auto ding = game::SoundBank::Clip("ComboCollected");
  ASSERT_TRUE(ding);
  {
    World world;
    auto mixer = game::MakeGameMixer();
    GameObject* obj = world.CreateObject("Audio");
    game::AddSoundRegistry(obj, mixer->FindGroup("SFX"));
    ASSERT_TRUE(AudioManagerScript::instance);
    AudioManagerScript::instance->Play("ComboCollected");
    ASSERT_TRUE(world.audio().audible()) << "the wave driver did not open";
    Render(0.75);
    AudioManagerScript::instance->Play("ComboCollected", 1.5f, 1.5f);
    Render(0.55);
  }
  EXPECT_FALSE(OpenAlBackend::DeviceOpen());  // closed with the last world: the file is complete

  const WaveFile w = ReadWave(wav);
  ASSERT_EQ(w.channels, 1);
  ASSERT_EQ(w.bits, 16);
  ASSERT_GT(w.sampleRate, 0);
  const auto runs = SoundRuns(w.samples, static_cast<size_t>(w.sampleRate / 20));
  ASSERT_EQ(runs.size(), 2u) << "expected two dings in " << w.samples.size() << " samples";
  for (const SoundRun& r : runs) ASSERT_GT(r.end - r.begin, static_cast<size_t>(w.sampleRate / 10));

  const double clipHz = Frequency(ding->samples(), ding->sampleRate(), 0, ding->sampleCount() / 2);
  const double plainHz = RingFrequency(w, runs[0]);
  const double raisedHz = RingFrequency(w, runs[1]);
  std::printf("clip %.1f Hz, plain play %.1f Hz, pitch 1.5 play %.1f Hz\n", clipHz, plainHz, raisedHz);
  EXPECT_NEAR(plainHz, clipHz, clipHz * 0.05);
  EXPECT_NEAR(raisedHz / plainHz, 1.5, 0.15);
  // At 1.5 times the rate the ring also ends sooner.
  EXPECT_LT(runs[1].end - runs[1].begin, runs[0].end - runs[0].begin);
  fs::remove_all(dir);
}
