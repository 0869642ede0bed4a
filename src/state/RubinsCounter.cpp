/*
 * Supplies the ruby count by reading the current game manager's record at each call.
 */
#include "state/RubinsCounter.h"

#include "state/GameManager.h"

namespace game {

int RubinsCounter::Amount() const { return GameManager::instance->gameManagerData.rubinsCounter; }

}  // namespace game
