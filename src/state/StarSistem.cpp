#include "state/StarSistem.h"

#include "state/GameManager.h"
#include "state/StarSistemDataSaveable.h"

namespace game {

int StarSistem::GetLevelMinMoves(int lvlIndex) const {
  if (GameManager::instance && GameManager::instance->starSistemDataSaveable) {
    const auto& levels = GameManager::instance->starSistemDataSaveable->levels;
    if (lvlIndex < 0 || lvlIndex >= static_cast<int>(levels.size())) return 0;
    return levels[static_cast<size_t>(lvlIndex)].minMoves;
  }
  if (lvlIndex < 0 || lvlIndex >= static_cast<int>(levelMinMoves.size())) return 0;
  return levelMinMoves[static_cast<size_t>(lvlIndex)];
}

}  // namespace game
