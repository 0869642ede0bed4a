#include "arena/PlayerPowerUpsManager.h"

#include "arena/SlicePowerUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "state/GameManager.h"
#include "state/PlayerSkinsData.h"
#include "state/WornLook.h"

namespace game {

void PlayerPowerUpsManager::Start() {
  if (!playerSkinsData && GameManager::instance)
    playerSkinsData = GameManager::instance->gameObject()->GetComponent<PlayerSkinsData>();
  if (!playerSkinsData) playerSkinsData = world().FindObjectOfType<PlayerSkinsData>(true);
  if (!playerSkinsData || !GameManager::instance) return;
  // The power-up of the skin worn: an owned one, whatever the record names.
  const int index = CurrentWornLook(false).skin;
  const auto& players = playerSkinsData->players;
  if (index < 0 || index >= static_cast<int>(players.size())) return;
  currentPowerUp = players[static_cast<size_t>(index)].powerUp;
}

void PlayerPowerUpsManager::Update() {
  // While play input is off (paused, a panel, an advert) no pair counts, and one opened
  // before does not carry over frozen game time.
  if (!world().input().playInputOn()) {
    oneClick = false;
    return;
  }
  if (platform::Input::GetMouseButtonDown(0)) {
    if (oneClick) {
      oneClick = false;
      CheckPowerUp();
    } else {
      oneClick = true;
      timerForDoubleClick = platform::Time::time();
    }
  }
  if (oneClick && platform::Time::time() - timerForDoubleClick > delayDoubleClick) oneClick = false;
}

void PlayerPowerUpsManager::CheckPowerUp() {
  if (currentPowerUp == PlayerPowerUpsData::PowerUp::Slice && slicePowerUp) slicePowerUp->StartSlicePowerUp();
}

}  // namespace game
