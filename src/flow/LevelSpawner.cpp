#include "flow/LevelSpawner.h"

namespace game {

void LevelSpawner::Awake() {
  if (!instance) instance = this;
}

void LevelSpawner::GameOverLevel() {}

}  // namespace game
