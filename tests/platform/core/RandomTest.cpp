// The shared random source: ends of the ranges, degenerate ranges, repeatability.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

using namespace platform;

namespace {

// The low 8 bits are dropped and the other 24 are divided by 16777215, so 0xFF gives 0 and
// 0xFFFFFF00 gives exactly 1. 0x80000000 becomes 8388608 / 16777215, just above one half. A
// reversed range runs from a down to b.
TEST(RandomTest, FloatRangeMapsTheExtremeRawValuesToBothEnds) {
  struct Case {
    uint32_t bits;
    float a, b, expected;
  };
  for (const Case& c : {Case{0u, 2.0f, 5.0f, 2.0f}, Case{0xFFu, 2.0f, 5.0f, 2.0f},  // low bits are dropped
                        Case{0xFFFFFFFFu, 2.0f, 5.0f, 5.0f}, Case{0xFFFFFF00u, 2.0f, 5.0f, 5.0f},
                        Case{0u, -1.0f, -1.0f, -1.0f}, Case{0xFFFFFFFFu, 3.0f, -3.0f, -3.0f},
                        Case{0u, 3.0f, -3.0f, 3.0f}, Case{0x80000000u, 0.0f, 1.0f, 8388608.0f / 16777215.0f},
                        Case{0u, -FLT_MAX, FLT_MAX, -FLT_MAX}, Case{0xFFFFFFFFu, -FLT_MAX, FLT_MAX, FLT_MAX}}) {
    EXPECT_FLOAT_EQ(Random::RangeFromBits(c.bits, c.a, c.b), c.expected) << c.bits << " " << c.a << " " << c.b;
  }
}

TEST(RandomTest, FloatRangeStaysInsideAndFiniteEvenForTheWidestSpan) {
  Random::InitState(7);
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(0.25f, 0.75f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LE(v, 0.75f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    // FLT_MAX minus -FLT_MAX overflows to infinity, so a plain a + (b - a) * t would fail here.
    float wide = Random::Range(-FLT_MAX, FLT_MAX);
    ASSERT_TRUE(std::isfinite(wide));
  }
  EXPECT_LT(lo, 0.2501f);
  EXPECT_GT(hi, 0.7499f);
  // The middle of the widest span is near 0, not at an end.
  EXPECT_LT(std::fabs(Random::RangeFromBits(0x80000000u, -FLT_MAX, FLT_MAX)), FLT_MAX * 1e-6f);
  // The top 24 bits give about 0.75, and -1 + 2 * 0.75 = 0.5 of FLT_MAX.
  EXPECT_NEAR(Random::RangeFromBits(0xC0000000u, -FLT_MAX, FLT_MAX) / FLT_MAX, 0.5f, 1e-6f);
}

TEST(RandomTest, IntRangeNeverDrawsTheUpperBound) {
  Random::InitState(11);
  struct Case {
    int a, b;
  };
  // The last case sits at the top of int and may yield two values, INT_MAX - 2 and INT_MAX - 1.
  for (const Case& c : {Case{0, 3}, Case{-2, -1}, Case{-5, 5}, Case{INT_MAX - 2, INT_MAX}}) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      int v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      seen.insert(v);
    }
    // Widened to 64 bits before subtracting. For -5 to 5 it expects 10 values, which 5000 draws
    // practically cannot miss.
    EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.b) - c.a) << "every value is reachable";
  }
  for (int i = 0; i < 1000; ++i) {
    // The span is 4294967295, too large for an int.
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

// The first argument comes back even when it is the larger one: {5, 2} gives 5.
TEST(RandomTest, EmptyOrReversedIntRangeGivesTheLowerArgument) {
  struct Case {
    int a, b;
  };
  for (const Case& c : {Case{5, 5}, Case{5, 2}, Case{-1, -7}, Case{INT_MAX, INT_MIN}})
    EXPECT_EQ(Random::Range(c.a, c.b), c.a) << c.a << " " << c.b;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  // Reseeds the shared source on each call, and mixes raw, int and float draws so all three must
  // repeat.
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::NextU32());
    out.push_back(static_cast<uint32_t>(Random::Range(0, 1000)));
    out.push_back(static_cast<uint32_t>(Random::Range(0.0f, 1000.0f)));
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  Random::InitState(42);
  EXPECT_EQ(Random::Seed(), 42u);
}

}  // namespace
