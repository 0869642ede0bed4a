/*
 * Refills a set of fixed spots with turrets on each enable, creating one only where the reference
 * kept for that spot has gone empty.
 */
#include "arena/FireTurretSpots.h"

#include "platform/core/World.h"

namespace game {

using platform::Transform;
using platform::Vec2;

void FireTurretSpots::OnEnable() {
  if (turretTemplate.empty() || !platform::World::HasTemplate(turretTemplate)) return;
  turrets.resize(spots.size());
  Transform* t = transform();
  for (size_t i = 0; i < spots.size(); ++i) {
    if (turrets[i]) continue;
    Vec2 at = t->TransformPoint(spots[i]);
    turrets[i] = world().Instantiate(turretTemplate, at, 0.0f, t);
  }
}

}  // namespace game
