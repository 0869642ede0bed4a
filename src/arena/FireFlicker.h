#pragma once
// On the fire mode set: the warm tint and the embers flicker.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

/// On the fire set: the warm tint and the embers flicker (two sines of game time against each
/// other, so it never looks like a plain pulse).
class FireFlicker : public platform::Component {
 public:
  platform::Ref<platform::ShapeRenderer> tint;
  platform::Ref<platform::ParticleSystem> embers;
  /// Enable hook: the embers start afresh (none left from the last fire).
  void OnEnable() override;
  /// The material alpha goes from `low` to `low + depth`; the two sines' rates (radians per
  /// second) and the second one's phase.
  float low = 1.0f;
  float depth = 0.0f;
  platform::Vec2 rates;
  float phase = 0.0f;
  /// Per-frame hook: the tint's and the embers' material alpha between low and low + depth
  /// (held at the middle while the player asks for reduced motion).
  void Update() override;
};

}  // namespace game
