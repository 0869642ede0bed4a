#pragma once
// Saved chroma unlocks, parallel to the PlayerChromasData catalogue (root "PlayerChromasData").
#include <vector>

#include "platform/core/Component.h"

namespace game {

class PlayerChromasDataSaveable : public platform::Component {
 public:
  class PlayerChromasUIProperties {
   public:
    /// The chroma has been bought.
    bool unlocked = false;
  };

  class PlayerChromas {
   public:
    /// One per chroma of the skin, in chroma order.
    std::vector<PlayerChromasUIProperties> playerChromasUIProperties;
  };

  /// One per skin, in skin order. Loading replaces the whole array: read it through this component.
  std::vector<PlayerChromas> playerChromas;
};

}  // namespace game
