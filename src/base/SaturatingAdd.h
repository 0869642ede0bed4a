#pragma once
// The game's counters are 32-bit and come back from the save files, so a counter can start at
// any value: adding to one stops at the type's limits instead of wrapping.
#include <limits>

namespace game {

/// a + b, held at INT_MIN or INT_MAX when the sum lies beyond them.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace game
