#pragma once
// The look that answers slow motion and the slice power-up: the spider's shooting and the slice
// call it, the signal mask implements it, the scene wires one to the other.
#include "platform/core/Component.h"

namespace game {

class SlowMotionSignal : public platform::Component {
 public:
  /// Slow motion began.
  virtual void StartAnimating() = 0;
  /// Slow motion ended.
  virtual void StopAnimating() = 0;
  /// The slice power-up began.
  virtual void StartAnimatingSlicePowerUp() = 0;
  /// The slice power-up ended.
  virtual void StopAnimatingSlicePowerUp() = 0;
};

}  // namespace game
