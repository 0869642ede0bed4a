#pragma once
// One survival mode and the score from which it may come.
#include <cstdint>

namespace game {

class ModeData {
 public:
  /// The survival modes. The value is also the index of the mode's set on the scene.
  enum class Mode : std::int32_t {
    NormalMode = 0,
    DarkMode = 1,
    BounceMode = 2,
    FireMode = 3,
  };

  /// The mode.
  Mode mode = Mode::NormalMode;
  /// Score from which the mode joins the pool.
  int minScore = 0;
};

}  // namespace game
