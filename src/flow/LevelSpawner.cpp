#include "flow/LevelSpawner.h"

namespace game {

platform::Ref<LevelSpawner> LevelSpawner::instance;

void LevelSpawner::Awake() {
  if (!instance) instance = this;
}

void LevelSpawner::GameOverLevel() {}

}  // namespace game
