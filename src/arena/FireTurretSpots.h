#pragma once
// On the fire mode set: the turret shooters' fixed spots, refilled each time the set comes on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// On the fire set: the turret shooters stand at fixed spots. Each time the set is switched on,
/// every spot whose turret has been killed gets a fresh one (with its arrival); turrets still
/// alive simply wake again with the set and restart their firing.
class FireTurretSpots : public platform::Component {
 public:
  /// Template of the turret (a shooter whose turret turns on its base).
  std::string turretTemplate;
  /// Spots in the set's local space.
  std::vector<platform::Vec2> spots;
  /// The turret standing at each spot (parallel to spots).
  std::vector<platform::Ref<platform::GameObject>> turrets;

  /// Enable hook: refills the spots whose turret is gone (nothing without the template).
  void OnEnable() override;
};

}  // namespace game
