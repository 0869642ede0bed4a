#pragma once
// The level's wanderer that a detector zone turns into a chaser. Static ones stand until then.
#include "arena/LevelWalker.h"

namespace game {

class EnemyScript : public LevelWalker {};

}  // namespace game
