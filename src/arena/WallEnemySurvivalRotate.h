#pragma once
// A wall piece that spins about its centre for ever, in scaled time: slower in slow motion,
// still while the time scale is 0.
#include "platform/core/Component.h"

namespace game {

class WallEnemySurvivalRotate : public platform::Component {
 public:
  /// Degrees per second (set per piece). Not above 0: the piece stands still.
  float rotationSpeed = 90.0f;
  /// Clockwise (-360 per turn) when true, counter-clockwise (+360) otherwise.
  bool clockwise = false;

  /// First-frame hook: a linear tween of the local rotation by -360 (clockwise) or +360 per
  /// turn, 360 / rotationSpeed seconds a turn, looping for ever, each turn going on from the
  /// last.
  void Start() override;
};

}  // namespace game
