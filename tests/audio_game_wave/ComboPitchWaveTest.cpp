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

#include "flow/AudioManagerScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/World.h"
#include "scenes/SoundBank.h"

using game::AudioManagerScript;
using namespace platform;
namespace fs = std::filesystem;

namespace {

struct WaveFile {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  std::vector<float> samples;  // first channel, full scale 1
};

uint32_t U32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}
uint16_t U16(const std::vector<char>& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

/// Reads a RIFF WAVE file chunk by chunk (16-bit PCM, plain or WAVE_FORMAT_EXTENSIBLE).
WaveFile ReadWave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WaveFile w;
  if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return w;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.data() + at, 4);
    const size_t size = U32(b, at + 4);
    const size_t body = at + 8;
    const size_t end = std::min(b.size(), body + size);
    if (id == "fmt " && size >= 16) {
      w.channels = U16(b, body + 2);
      w.sampleRate = static_cast<int>(U32(b, body + 4));
      w.bits = U16(b, body + 14);
    } else if (id == "data" && w.bits == 16 && w.channels > 0) {
      const size_t frame = 2u * static_cast<size_t>(w.channels);
      for (size_t p = body; p + frame <= end; p += frame) w.samples.push_back(static_cast<int16_t>(U16(b, p)) / 32768.0f);
    }
    at = body + size + (size & 1);
  }
  return w;
}

struct SoundRun {
  size_t begin, end;  // samples
};

/// Stretches of sound separated by at least `gap` samples of near-silence.
std::vector<SoundRun> SoundRuns(const std::vector<float>& x, size_t gap) {
  std::vector<SoundRun> runs;
  constexpr float kThreshold = 0.03f;
  size_t quiet = gap;
  for (size_t i = 0; i < x.size(); ++i) {
    if (std::fabs(x[i]) > kThreshold) {
      if (quiet >= gap) runs.push_back({i, i + 1});
      runs.back().end = i + 1;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return runs;
}

/// Frequency from the rising zero crossings of x[begin, end).
double Frequency(const std::vector<float>& x, int sampleRate, size_t begin, size_t end) {
  size_t first = 0, last = 0, count = 0;
  for (size_t i = std::max<size_t>(begin, 1); i < end && i < x.size(); ++i)
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      if (count == 0) first = i;
      last = i;
      ++count;
    }
  return count < 2 ? 0.0 : static_cast<double>(count - 1) * sampleRate / static_cast<double>(last - first);
}

/// The loud body of a ring: from 5% to 60% of the run.
double FrequencyOf(const WaveFile& w, const SoundRun& r) {
  const double n = static_cast<double>(r.end - r.begin);
  return Frequency(w.samples, w.sampleRate, r.begin + static_cast<size_t>(n * 0.05), r.begin + static_cast<size_t>(n * 0.6));
}

// Waiting lets the device's own thread render in real time; nothing here measures time.
void Render(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

TEST(ComboDingOnTheWaveDriver, APlayAtPitchOneAndAHalfSoundsOneAndAHalfTimesAsHigh) {
  const fs::path dir = fs::temp_directory_path() / ("silkloop-game-wave-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "out.wav";
  const fs::path conf = dir / "alsoft.conf";
  {
    std::ofstream out(conf);
    out << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\n[wave]\nfile=" << wav.string() << "\n";
  }
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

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
  const double plainHz = FrequencyOf(w, runs[0]);
  const double raisedHz = FrequencyOf(w, runs[1]);
  std::printf("clip %.1f Hz, plain play %.1f Hz, pitch 1.5 play %.1f Hz\n", clipHz, plainHz, raisedHz);
  EXPECT_NEAR(plainHz, clipHz, clipHz * 0.05);
  EXPECT_NEAR(raisedHz / plainHz, 1.5, 0.15);
  // At 1.5 times the rate the ring also ends sooner.
  EXPECT_LT(runs[1].end - runs[1].begin, runs[0].end - runs[0].begin);
  fs::remove_all(dir);
}
