#pragma once
// PLACEHOLDER. The stars and level manager is not built yet, nor the saved level list it reads.
// This stand-in carries only the look-up the moves label calls, answered from a plain list the
// scene (or a test) may fill. The real component replaces this file.
#include <vector>

#include "platform/core/Component.h"

namespace game {

class StarSistem : public platform::Component {
 public:
  /// Placeholder data: the three-star move count of each level, by level index.
  std::vector<int> levelMinMoves;

  /// The three-star move count of level `lvlIndex`; 0 for an index outside the list.
  int GetLevelMinMoves(int lvlIndex) const;
};

}  // namespace game
