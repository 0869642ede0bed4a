#pragma once
// Saved skin progress, parallel to the PlayerSkinsData catalogue (root "PlayerSkinsData").
#include <vector>

#include "platform/core/Component.h"

namespace game {

class PlayerSkinsDataSaveable : public platform::Component {
 public:
  class Players {
   public:
    /// The skin has been bought.
    bool unlocked = false;
    /// The chroma chosen for this skin.
    int chromaIndexSelected = 0;
  };

  /// One per skin. Loading replaces the whole array: read it through this component.
  std::vector<Players> players;
};

}  // namespace game
