#pragma once
// The levels as set up with the game: par moves and (always 0) stars. Only the first-run values
// of the saved list come from here; the game reads StarSistemDataSaveable.
#include <vector>

#include "platform/core/Component.h"

namespace game {

class StarSistemData : public platform::Component {
 public:
  class Levels {
   public:
    int minMoves = 0;
    int stars = 0;
  };

  std::vector<Levels> levels;
};

}  // namespace game
