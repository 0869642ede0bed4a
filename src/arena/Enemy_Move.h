#pragma once
// A wanderer that never stops wandering and never chases; it shakes the camera rig when it dies.
#include "arena/LevelWalker.h"

namespace game {

class Enemy_Move : public LevelWalker {
 public:
  Enemy_Move() {
    targetEvenWhenStatic_ = true;
    wandersWhenStatic_ = true;
    canChase_ = false;
    shakesOnDeath_ = true;
  }
};

}  // namespace game
