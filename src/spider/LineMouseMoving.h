#pragma once
// The aim guide that draws the raw drag: a line from the press point to the pointer, with the
// arrow at the press point turned to the aim direction (press point minus pointer). It only
// draws.
#include "spider/AimGuide.h"

namespace game {

class LineMouseMoving : public AimGuide {
 public:
  /// Per-frame hook (any time scale): press, hold and release, in that order.
  void Update() override;
};

}  // namespace game
