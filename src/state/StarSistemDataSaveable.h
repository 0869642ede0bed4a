#pragma once
// Saved stars and par moves per level (root "StarSistemData").
#include <vector>

#include "platform/core/Component.h"

namespace game {

class StarSistemDataSaveable : public platform::Component {
 public:
  class Levels {
   public:
    /// The move count that still earns three stars.
    int minMoves = 0;
    /// Stars earned at the last win: 0 (never won) to 3.
    int stars = 0;
  };

  /// One per level, in level order. Loading replaces the whole array: read it through this component.
  std::vector<Levels> levels;
};

}  // namespace game
