#pragma once
// A label showing one currency of the game-state record as a plain integer, with a short
// emphasis of the label at every refresh. DiamondsCounter and RubinsCounter name the currency.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class AnimationPlayer;
class Label;
}  // namespace platform

namespace game {

class CurrencyCounter : public platform::Component {
 public:
  /// The label written.
  platform::Ref<platform::Label> text;
  /// Plays its clip "CounterUpdated" at every refresh; may be empty.
  platform::Ref<platform::AnimationPlayer> anim;

  /// First-frame hook: UpdateCounter().
  void Start() override;
  /// text := the amount held (read from GameManager::instance at this moment), then
  /// "CounterUpdated" plays on `anim`, also when the value did not change. Nothing without a
  /// game manager.
  void UpdateCounter();

 protected:
  /// The amount shown, read from the record.
  virtual int Amount() const = 0;
};

}  // namespace game
