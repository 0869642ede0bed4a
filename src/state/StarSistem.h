#pragma once
// The stars and level manager. For now it carries only the look-up the moves label calls; the
// star rule and the selector's star images come with the level selector.
#include <vector>

#include "platform/core/Component.h"

namespace game {

class StarSistem : public platform::Component {
 public:
  /// Fallback par list, by level index, used only while no saved level list is reachable
  /// through GameManager::instance (tests of other parts fill it).
  std::vector<int> levelMinMoves;

  /// The three-star move count of level `lvlIndex`: minMoves of that entry of the saved level
  /// list (GameManager::instance->starSistemDataSaveable->levels), re-read on every call; 0 for
  /// an index outside the list.
  int GetLevelMinMoves(int lvlIndex) const;
};

}  // namespace game
