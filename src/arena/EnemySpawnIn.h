#pragma once
// A newly created enemy's arrival: for `warmUp` seconds of scaled time its colliders stay off
// (it can neither hurt nor be hurt) while its drawing grows in, so an enemy that appears on or
// next to the spider gives the player a moment to leave.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Collider2D;
}

namespace game {

class EnemySpawnIn : public platform::Component {
 public:
  /// Seconds before the colliders switch on.
  float warmUp = 0.6f;
  /// The colliders held off during the warm-up (set by the template, usually switched off
  /// there already).
  std::vector<platform::Ref<platform::Collider2D>> colliders;
  /// The drawing that grows from a small size to its own over the warm-up; may be empty.
  platform::Ref<platform::GameObject> look;

  /// Creation hook: switches the colliders off and starts the grow-in (out-back ease).
  void Awake() override;
  /// First-frame hook: schedules "Arrive" after `warmUp` seconds.
  void Start() override;
  /// Switches the colliders on.
  void Arrive();
};

}  // namespace game
