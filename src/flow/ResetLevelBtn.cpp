/*
 * Starts the live level spawner's reset routine, doing nothing without a spawner.
 */
#include "flow/ResetLevelBtn.h"

#include "flow/LevelSpawner.h"

namespace game {

void ResetLevelBtn::ResetLevel() {
  if (LevelSpawner::instance) StartCoroutine(LevelSpawner::instance->ResetSelectedLevel(), "ResetSelectedLevel");
}

}  // namespace game
