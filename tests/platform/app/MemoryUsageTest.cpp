#include <gtest/gtest.h>

#include "platform/app/MemoryUsage.h"

using platform::MemoryUsage;

namespace {

TEST(MemoryUsage, ReadsResidentAndPeakFromProcStatus) {
  MemoryUsage m;
  ASSERT_TRUE(
      MemoryUsage::ParseProcStatus("Name:\tsilkloop\nVmPeak:\t  900000 kB\nVmHWM:\t   81234 kB\n"
                                   "VmRSS:\t   70001 kB\nThreads:\t3\n",
                                   &m));
  EXPECT_EQ(m.residentKb, 70001);
  EXPECT_EQ(m.peakResidentKb, 81234);
  EXPECT_EQ(m.heapKb, -1);  // not in the file
  m.heapKb = 5000;
  EXPECT_EQ(m.Line(5, 18000), "memory: minute 5 frame 18000 rss_kb 70001 peak_kb 81234 heap_kb 5000");

  // Either figure missing, or not a size: nothing is claimed and the output is left alone.
  for (const char* bad : {"", "VmRSS:\t 1 kB\n", "VmHWM:\t 1 kB\n", "VmRSS:\t x kB\nVmHWM:\t 2 kB\n",
                          "VmRSS:\t -4 kB\nVmHWM:\t 2 kB\n"}) {
    MemoryUsage untouched;
    untouched.residentKb = 7;
    EXPECT_FALSE(MemoryUsage::ParseProcStatus(bad, &untouched)) << bad;
    EXPECT_EQ(untouched.residentKb, 7) << bad;
  }
}

#if defined(__linux__)
TEST(MemoryUsage, ReadsThisProcess) {
  MemoryUsage m;
  ASSERT_TRUE(MemoryUsage::Read(&m));
  EXPECT_GT(m.residentKb, 0);
  EXPECT_GE(m.peakResidentKb, m.residentKb);
  // Both this build's allocators (glibc, AddressSanitizer) tell their live bytes.
  EXPECT_GT(m.heapKb, 0);
  EXPECT_LE(m.heapKb, m.peakResidentKb * 4);  // the same unit, not bytes
}
#endif

}  // namespace
