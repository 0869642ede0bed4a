#include "platform/app/MemoryUsage.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace platform {

bool MemoryUsage::ParseProcStatus(const std::string& text, MemoryUsage* out) {
  MemoryUsage m;
  bool rss = false, peak = false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    long long kb = 0;
    // Lines read "VmRSS:     12345 kB".
    if (std::sscanf(line.c_str(), "VmRSS: %lld kB", &kb) == 1 && kb >= 0) {
      m.residentKb = kb;
      rss = true;
    } else if (std::sscanf(line.c_str(), "VmHWM: %lld kB", &kb) == 1 && kb >= 0) {
      m.peakResidentKb = kb;
      peak = true;
    }
  }
  if (!rss || !peak) return false;
  *out = m;
  return true;
}

bool MemoryUsage::Read(MemoryUsage* out) {
#if defined(__linux__)
  std::ifstream status("/proc/self/status");
  if (status) {
    std::stringstream text;
    text << status.rdbuf();
    if (ParseProcStatus(text.str(), out)) return true;
  }
#endif
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    MemoryUsage m;
#if defined(__APPLE__)
    m.peakResidentKb = static_cast<int64_t>(usage.ru_maxrss) / 1024;  // bytes there
#else
    m.peakResidentKb = static_cast<int64_t>(usage.ru_maxrss);
#endif
    *out = m;
    return true;
  }
#endif
  (void)out;
  return false;
}

std::string MemoryUsage::Line(int minute, uint64_t frame) const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "memory: minute %d frame %" PRIu64 " rss_kb %" PRId64 " peak_kb %" PRId64, minute, frame,
                residentKb, peakResidentKb);
  return buf;
}

}  // namespace platform
