#pragma once
// A wanderer whose wander target exists even when static (it walks to one random point and
// stays), that shakes the camera rig when it dies, and that a detector zone sets chasing.
#include "arena/LevelWalker.h"

namespace game {

class Enemy_Chase : public LevelWalker {
 public:
  Enemy_Chase() {
    targetEvenWhenStatic_ = true;
    shakesOnDeath_ = true;
  }
};

}  // namespace game
