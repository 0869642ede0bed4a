#include "arena/WallEnemySurvivalRotate.h"

#include <cmath>

#include "platform/tween/Tweens.h"

namespace game {

void WallEnemySurvivalRotate::Start() {
  // A zero or negative speed would give turns of no length (or the wrong way): stand still.
  if (!(rotationSpeed > 0.0f) || !std::isfinite(rotationSpeed)) return;
  float turn = clockwise ? -360.0f : 360.0f;
  platform::Tweens::LocalRotate(transform(), turn, 360.0f / rotationSpeed, platform::RotateMode::Add)
      ->SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Incremental);
}

}  // namespace game
