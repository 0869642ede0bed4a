#pragma once
// Makes a 2D light breathe: its colour swings between the scene's colour and another, forever.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace platform {
class Light2D;
}

namespace game {

class GlobalLightColorchange : public platform::Component {
 public:
  /// The breathing light.
  platform::Ref<platform::Light2D> light2D;
  /// Seconds of one change from one colour to the other (scaled time).
  float speed = 2.0f;
  /// The colour the light swings to (RGBA).
  platform::Color newColor = platform::Color::White();

  /// First-frame hook: tween light2D's colour from its current colour to newColor over `speed`
  /// seconds, back and forth without end (yoyo), with the default ease. Nothing without a light.
  /// While the player asks for reduced motion the light holds its first colour instead.
  void Start() override;
  /// Per-frame hook: reduced motion switched on stops the breathing and puts the first colour
  /// back; switched off, the breathing starts again from there.
  void Update() override;

 private:
  void Breathe();
  platform::Color from_;
  platform::TweenPtr tween_;
};

}  // namespace game
