#include "platform/core/Random.h"

#include <algorithm>

namespace platform {
namespace {
// PCG32 (O'Neill), fixed stream.
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t seed = 0;
  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
};
Pcg32& Source() {
  static Pcg32 pcg;
  return pcg;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  auto& s = Source();
  s.seed = seed;
  s.state = 0;
  s.Next();
  s.state += seed;
  s.Next();
}

uint32_t Random::NextU32() { return Source().Next(); }
uint64_t Random::Seed() { return Source().seed; }

float Random::Value() { return RangeFromBits(NextU32(), 0.0f, 1.0f); }

float Random::RangeFromBits(uint32_t bits, float a, float b) {
  // 24 random bits over 2^24 - 1 gives exactly 0 and exactly 1 at the ends.
  float t = static_cast<float>(bits >> 8) / 16777215.0f;
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  // Weighted sum, not a + (b - a) * t: b - a overflows for spans wider than the float range.
  float v = a * (1.0f - t) + b * t;
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Random::Range(float a, float b) { return RangeFromBits(NextU32(), a, b); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Rejection sampling keeps the draw unbiased.
  uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
  uint32_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + r % span);
}

}  // namespace platform
