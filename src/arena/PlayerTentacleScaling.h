#pragma once
// Keeps a spider tentacle (an Enemy_Tantacle and its line) in proportion to the spider's scale:
// every 0.25 s of scaled time its line width and rest spacing become their set-up values times
// the spider's scale over `referenceScale`.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class LineRenderer;
}

namespace game {

class Enemy_Tantacle;

class PlayerTentacleScaling : public platform::Component {
 public:
  /// The spider's local scale (x) at which the tentacle keeps its set-up size.
  float referenceScale = 0.140625f;
  platform::Ref<platform::GameObject> player;
  platform::Ref<Enemy_Tantacle> tantacle;
  platform::Ref<platform::LineRenderer> lr;
  float lrWidthMultiplier = 0.0f;
  float tantacleTargetDist = 0.0f;

  /// Creation hook: the tentacle and line on its own object.
  void Awake() override;
  /// First-frame hook: player := root of its hierarchy; capture the set-up sizes; DynamicScale
  /// now and every 0.25 s.
  void Start() override;
  void DynamicScale();
};

}  // namespace game
