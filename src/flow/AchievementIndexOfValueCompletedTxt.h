#pragma once
// The badge of an achievement row: how many of the entry's completed tiers wait to be claimed.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}  // namespace platform

namespace game {

class AchievementIndexOfValueCompletedTxt : public platform::Component {
 public:
  platform::Ref<platform::Label> txt;
  /// The achievement shown.
  int index = 0;

  /// Enable hook: UpdateValue().
  void OnEnable() override;
  /// txt := the entry's indexOfValueCompleted in decimal digits (read through
  /// AchievementsManager::instance; nothing without one or for an index outside the entries).
  void UpdateValue();
};

}  // namespace game
