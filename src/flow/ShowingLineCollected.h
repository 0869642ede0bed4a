#pragma once
// A line marker the spider collects by touching it: in survival it simply vanishes; elsewhere it
// flashes white, fades to nothing and chimes, and stays where it is.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Collider2D;
}

namespace game {

class ShowingLineCollected : public platform::Component {
 public:
  /// Seconds of the flash to white and of the fade to transparent black that follows.
  static constexpr float kFlashDuration = 0.5f;
  static constexpr float kFadeDuration = 1.0f;

  /// The marker's drawing: a component with a colour (platform::Tintable); others are left alone.
  platform::Ref<platform::Component> spriteRenderer;
  /// Set on the scene: true in the survival scene.
  bool isSurvival = false;

  /// Contact begin (collision step, scaled time): only a collider tagged "Spider" counts. In
  /// survival the marker's object is removed (no sound). Otherwise the sprite tweens to white
  /// over 0.5 s, then to (0, 0, 0, 0) over 1 s, and "HoopCollected" plays at volume 1 at once.
  void OnContactBegin(platform::Collider2D* other) override;
};

}  // namespace game
