#pragma once
// Shows the game-state record's `rubinsCounter` as a plain integer, with a short emphasis of the label
// at every refresh.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class AnimationPlayer;
class Label;
}  // namespace platform

namespace game {

class RubinsCounter : public platform::Component {
 public:
  /// The label written.
  platform::Ref<platform::Label> text;
  /// Plays its clip "CounterUpdated" at every refresh; may be empty.
  platform::Ref<platform::AnimationPlayer> anim;

  /// First-frame hook: UpdateCounter().
  void Start() override;
  /// text := the rubies held (read from GameManager::instance at this moment), then "CounterUpdated"
  /// plays on `anim`, also when the value did not change. Nothing without a game manager.
  void UpdateCounter();
};

}  // namespace game
