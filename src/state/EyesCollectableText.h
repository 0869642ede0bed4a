#pragma once
// Shows the eyes collected (the game-state record's `eyesCollected`), refreshed every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}

namespace game {

class EyesCollectableText : public platform::Component {
 public:
  /// The label written.
  platform::Ref<platform::Label> text;

  /// Per-frame hook: text := eyesCollected (nothing without a game manager).
  void Update() override;
};

}  // namespace game
