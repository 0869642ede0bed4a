/*
 * Supplies the diamond amount; UpdateCounter checks the instance before calling it.
 */
#include "state/DiamondsCounter.h"

#include "state/GameManager.h"

namespace game {

int DiamondsCounter::Amount() const { return GameManager::instance->gameManagerData.diamondsCounter; }

}  // namespace game
