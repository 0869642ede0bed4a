#pragma once
// Shows the best score (the game-state record's `bestScore`) when asked: the survival run
// refreshes it when it ends, after the best score has been raised.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}

namespace game {

class BestScore : public platform::Component {
 public:
  /// The label written.
  platform::Ref<platform::Label> text;

  /// text := bestScore (nothing without a game manager).
  void UpdateBestScore();
};

}  // namespace game
