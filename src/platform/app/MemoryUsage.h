#pragma once
// The process's resident memory, for --report-memory and the soak tool that reads its lines.
#include <cstdint>
#include <string>

namespace platform {

struct MemoryUsage {
  /// Resident set size now and its peak so far, in KiB (0 when the system does not tell).
  int64_t residentKb = 0;
  int64_t peakResidentKb = 0;
  /// Bytes handed out by the allocator and not yet freed, in KiB; -1 when unknown. Unlike the
  /// resident size it does not count the allocator's own reserves (AddressSanitizer's
  /// quarantine and bookkeeping, pages kept after frees), so it shows growth of the program's
  /// own data. From AddressSanitizer when built with it, else glibc's mallinfo2.
  int64_t heapKb = -1;

  /// Read the figures of this process: VmRSS / VmHWM from /proc/self/status on Linux, else the
  /// peak from getrusage where there is one. False when neither could be read.
  static bool Read(MemoryUsage* out);
  /// The /proc/PID/status parser behind Read (tests feed it text).
  static bool ParseProcStatus(const std::string& text, MemoryUsage* out);
  /// One stable line: "memory: minute M frame F rss_kb R peak_kb P heap_kb H".
  std::string Line(int minute, uint64_t frame) const;
};

}  // namespace platform
