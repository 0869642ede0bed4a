#pragma once
// Input-script lines for a finger tap: a press at a canvas point and its release a few frames
// later, in the `--input` script's own words.
#include <cstdint>
#include <sstream>
#include <string>

namespace support {

/// "F down X Y" then "F+hold up X Y", one line each.
inline std::string TapLines(uint64_t frame, int x, int y, int hold = 3) {
  std::ostringstream out;
  out << frame << " down " << x << ' ' << y << '\n' << frame + hold << " up " << x << ' ' << y << '\n';
  return out.str();
}

}  // namespace support
