#pragma once
// For tests that listen to what OpenAL Soft really renders: its "wave" driver records the
// device's mix into a WAVE file. The device is process-wide and reads its configuration when it
// first opens, so a test program using this has one test and calls RecordToWave before anything
// plays.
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

namespace testsupport {

namespace fs = std::filesystem;

/// Point OpenAL at a config that records 16-bit mono into `wav`. Returns the config's path.
inline fs::path RecordToWave(const fs::path& dir, const fs::path& wav) {
  fs::path conf = dir / "alsoft.conf";  // not const: it is moved out
  std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\n[wave]\nfile=" << wav.string()
                      << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return conf;
}

/// Waiting lets the device's own thread render in real time; nothing here measures time.
inline void Render(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

struct WaveFile {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  std::vector<float> samples;  // first channel, full scale 1
};

inline uint32_t U32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}
inline uint16_t U16(const std::vector<char>& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

/// Reads a RIFF WAVE file chunk by chunk (16-bit PCM, plain or WAVE_FORMAT_EXTENSIBLE).
inline WaveFile ReadWave(const fs::path& path) {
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
      for (size_t p = body; p + frame <= end; p += frame)
        w.samples.push_back(static_cast<int16_t>(U16(b, p)) / 32768.0f);
    }
    at = body + size + (size & 1);
  }
  return w;
}

struct SoundRun {
  size_t begin, end;  // samples
};

/// Stretches of sound separated by at least `gap` samples of near-silence.
inline std::vector<SoundRun> SoundRuns(const std::vector<float>& x, size_t gap) {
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
inline double Frequency(const std::vector<float>& x, int sampleRate, size_t begin, size_t end) {
  size_t first = 0, last = 0, count = 0;
  for (size_t i = std::max<size_t>(begin, 1); i < end && i < x.size(); ++i)
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      if (count == 0) first = i;
      last = i;
      ++count;
    }
  return count < 2 ? 0.0 : static_cast<double>(count - 1) * sampleRate / static_cast<double>(last - first);
}

/// The frequency of the part of a run between two fractions of its length.
inline double FrequencyOf(const WaveFile& w, const SoundRun& r, double from, double to) {
  const double n = static_cast<double>(r.end - r.begin);
  return Frequency(w.samples, w.sampleRate, r.begin + static_cast<size_t>(n * from),
                   r.begin + static_cast<size_t>(n * to));
}

}  // namespace testsupport
