#pragma once
// The one shared random source. Deterministic for a seed on every platform (own generator and
// own range mapping, no std distributions).
#include <cstdint>

namespace platform {

class Random {
 public:
  /// Reseed the shared source.
  static void InitState(uint64_t seed);
  /// A float in [a, b]: both ends can be drawn. Finite for any finite a and b.
  static float Range(float a, float b);
  /// The float Range draws from 32 raw bits: the top 24 bits spread evenly over [a, b], so
  /// the lowest raw values give exactly a and the highest exactly b.
  static float RangeFromBits(uint32_t bits, float a, float b);
  /// An int in [a, b): b is never drawn; a when b <= a.
  static int Range(int a, int b);
  /// A float in [0, 1].
  static float Value();
  /// Raw 32 bits.
  static uint32_t NextU32();
  static uint64_t Seed();
};

}  // namespace platform
