#include "platform/core/Random.h"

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

float Random::Value() {
  // 24 random bits over 2^24 - 1 gives exactly 0 and exactly 1 at the ends.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
  float t = Value();
  float v = a + (b - a) * t;
  return t >= 1.0f ? b : v;
}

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
