#pragma once
// Keeps a spider's particle effect in proportion to the spider's scale: every 0.5 s of scaled
// time its local scale becomes its set-up scale times the spider's scale over `referenceScale`.
// The effect's ParticleSystem should have scaleWithTransform set, so the new particles follow.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class PlayerParticleScaling : public platform::Component {
 public:
  float referenceScale = 0.140625f;
  platform::Vec2 localScale{1.0f, 1.0f};
  platform::Ref<platform::GameObject> player;

  /// First-frame hook: player := root; capture localScale; DynamicScale now and every 0.5 s.
  void Start() override;
  void DynamicScale();
};

}  // namespace game
