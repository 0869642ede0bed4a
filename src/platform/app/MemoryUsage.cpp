/*
 * Measures the process's memory and formats it as one line of text. Read prefers the Linux status
 * file, which gives both the current and the peak resident size, and falls back to getrusage,
 * which gives the peak only. The heap figure comes from a separate source chosen at compile time
 * and is added to either result.
 */
#include "platform/app/MemoryUsage.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro and Clang through __has_feature, so both are tested
// and folded into one name.
#define SILKLOOP_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SILKLOOP_ASAN_HEAP 1
#endif
#endif

#if defined(SILKLOOP_ASAN_HEAP)
#include <cstddef>
// From the sanitizer runtime (its header is not shipped with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

// Both figures must be found. Results gather in a local copy, so on failure the caller's struct is
// left untouched and Read can go on to its fallback.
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

namespace {

int64_t HeapKb() {
#if defined(SILKLOOP_ASAN_HEAP)
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  // uordblks counts bytes in use in the ordinary heap and hblkhd the bytes in blocks mapped
  // directly with mmap, so large allocations need the second term. mallinfo2 exists from glibc
  // 2.33 on.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
#else
  return -1;
#endif
}

}  // namespace

bool MemoryUsage::Read(MemoryUsage* out) {
#if defined(__linux__)
  std::ifstream status("/proc/self/status");
  if (status) {
    std::stringstream text;
    text << status.rdbuf();
    if (ParseProcStatus(text.str(), out)) {
      out->heapKb = HeapKb();
      return true;
    }
  }
#endif
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    // residentKb keeps its default of 0 on this path, since getrusage tells only the peak.
    MemoryUsage m;
#if defined(__APPLE__)
    m.peakResidentKb = static_cast<int64_t>(usage.ru_maxrss) / 1024;  // bytes there
#else
    // Linux reports ru_maxrss in KiB already, so there is no division here.
    m.peakResidentKb = static_cast<int64_t>(usage.ru_maxrss);
#endif
    m.heapKb = HeapKb();
    *out = m;
    return true;
  }
#endif
  (void)out;
  return false;
}

std::string MemoryUsage::Line(int minute, uint64_t frame) const {
  char buf[128];
  std::snprintf(buf, sizeof buf,
                "memory: minute %d frame %" PRIu64 " rss_kb %" PRId64 " peak_kb %" PRId64 " heap_kb %" PRId64, minute,
                frame, residentKb, peakResidentKb, heapKb);
  return buf;
}

}  // namespace platform
