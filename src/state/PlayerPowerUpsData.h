#pragma once
// The power-up a player skin carries.
#include <cstdint>

namespace game {

class PlayerPowerUpsData {
 public:
  /// Stored as a 32-bit integer (the saved and catalogue form is the number).
  enum class PowerUp : int32_t { Freeze = 0, Slice = 1, Shield = 2 };

  PowerUp powerUp = PowerUp::Freeze;
};

}  // namespace game
