/*
 * Bounds-checked look-up: with three entries, index 2 reads the list and 3 gives 0.
 */
#include "flow/StarSistem.h"

namespace game {

int StarSistem::GetLevelMinMoves(int lvlIndex) const {
  if (lvlIndex < 0 || lvlIndex >= static_cast<int>(levelMinMoves.size())) return 0;
  return levelMinMoves[static_cast<size_t>(lvlIndex)];
}

}  // namespace game
