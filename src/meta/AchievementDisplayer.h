#pragma once
// The pop-up that announces a completed achievement tier. Completions queue up and are shown
// one after another.
#include <deque>

#include "platform/core/Component.h"

namespace game {

class AchievementDisplayer : public platform::Component {
 public:
  /// Queue the pop-up of entry `index`.
  virtual void SpawnAchievement(int index) { pending.push_back(index); }
  /// Entries waiting to be shown, oldest first.
  std::deque<int> pending;
};

}  // namespace game
