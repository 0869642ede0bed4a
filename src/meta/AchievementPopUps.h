#pragma once
// What the achievements model calls when a tier completes: the pop-up of the current scene
// (`AchievementDisplayer`, above the game-state layer, implements it). A scene without one
// shows no pop-up.
#include "platform/core/Component.h"

namespace game {

class AchievementPopUps : public platform::Component {
 public:
  /// Queue the pop-up of entry `index` (called inside the completion check, scaled or real
  /// time alike).
  virtual void SpawnAchievement(int index) = 0;
};

}  // namespace game
