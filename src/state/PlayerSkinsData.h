#pragma once
// The skins catalogue: fixed data set up with the game (never saved). Entry i is skin i; its
// saved twin is PlayerSkinsDataSaveable::players[i].
#include <vector>

#include "platform/core/Component.h"
#include "state/PlayerPowerUpsData.h"

namespace game {

class PlayerSkinsData : public platform::Component {
 public:
  class Players {
   public:
    /// Price in diamonds.
    int price = 0;
    PlayerPowerUpsData::PowerUp powerUp = PlayerPowerUpsData::PowerUp::Freeze;
  };

  std::vector<Players> players;
};

}  // namespace game
