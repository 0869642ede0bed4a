#pragma once
// A detector zone placed with a level enemy: when the spider's collider enters it, the enemy
// starts chasing. `Enemy` may be any walking enemy that chases (EnemyScript or Enemy_Chase).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class LevelWalker;

class EnemyLightDetector : public platform::Component {
 public:
  platform::Ref<LevelWalker> Enemy;
  /// A contact beginning with a collider tagged "Spider": Enemy->StartChasingPlayer().
  void OnContactBegin(platform::Collider2D* other) override;
};

/// The same zone under its other name.
class EnemyLightDetectorScript : public EnemyLightDetector {};

/// A marker behaviour with nothing to do.
class LightDetector : public platform::Component {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace game
