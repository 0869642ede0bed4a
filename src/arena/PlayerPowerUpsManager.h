#pragma once
// The selected skin's own power-up, started by a double press on the screen. Only the slice
// does something; the other kinds are inert.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "state/PlayerPowerUpsData.h"

namespace game {

class PlayerSkinsData;
class SlicePowerUp;

class PlayerPowerUpsManager : public platform::Component {
 public:
  /// The skins catalogue. When empty before the first frame, the one on the game manager's
  /// object is taken (else the first in the scene); with none, currentPowerUp stays as it is.
  platform::Ref<PlayerSkinsData> playerSkinsData;
  /// The selected skin's kind, read before the first frame.
  PlayerPowerUpsData::PowerUp currentPowerUp = PlayerPowerUpsData::PowerUp::Freeze;
  /// Longest gap between the two presses of a double press, seconds of game time.
  float delayDoubleClick = 0.3f;
  /// What a double press starts for a slice skin; set on the scene.
  platform::Ref<SlicePowerUp> slicePowerUp;
  /// A first press is waiting for its second.
  bool oneClick = false;
  /// Game time of that first press, seconds.
  float timerForDoubleClick = 0.0f;

  /// First-frame hook: currentPowerUp := the powerUp of the catalogue entry of the skin worn
  /// (CurrentWornLook: the record's playerIndexSelected when it is owned, else an owned one).
  void Start() override;
  /// Per-frame hook, on play input only (presses on UI controls never count, and a pair open
  /// when play input goes off is dropped): a press either completes a pair (CheckPowerUp) or opens one; an open
  /// pair expires once more than delayDoubleClick seconds of game time have passed, so the
  /// window lasts longer in real time while time is slowed. A third quick press opens a new
  /// pair.
  void Update() override;
  /// The slice kind starts the slice power-up; the others do nothing.
  void CheckPowerUp();
};

}  // namespace game
