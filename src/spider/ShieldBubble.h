#pragma once
// The shield's look: a gold bubble around the spider while its movement is shielded. It pops in
// when the shield starts, breathes while it holds, and blinks during its last second so the
// player sees the protection running out. Real time throughout, like the shield itself, so it
// also holds while the game is paused or slowed.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class ShapeRenderer;
}

namespace game {

class PlayerMovement;

class ShieldBubble : public platform::Component {
 public:
  /// Whose shield is shown (set on the scene).
  platform::Ref<PlayerMovement> playerMovement;
  /// The bubble's drawing; switched on and off with the shield (set on the scene).
  platform::Ref<platform::ShapeRenderer> bubble;
  /// How long a shield lasts (real seconds): the bubble blinks during its last `blinkSeconds`.
  float shieldSeconds = 4.0f;
  float blinkSeconds = 1.0f;
  /// Real seconds the bubble takes to pop in.
  float popSeconds = 0.18f;

  /// Per-frame hook (real time): follows the shield flag; pop, breath and blink.
  void Update() override;

  /// Real seconds since the current shield started (0 while unshielded).
  float shieldAge() const { return age_; }

 private:
  bool shown_ = false;
  float age_ = 0.0f;
};

}  // namespace game
