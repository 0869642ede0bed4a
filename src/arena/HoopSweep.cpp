/*
 * Collects a hoop when the spider's straight path between two fixed steps crossed it, by calling
 * the hoop's own contact handler. last_ carries the position from one step to the next.
 */
#include "arena/HoopSweep.h"

#include <algorithm>

#include "arena/HoopRotation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"

namespace game {

using platform::Vec2;

namespace {

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Vec2::Dot(ab, ab);
  // The clamp keeps the nearest point on the segment; a path of almost no length uses its start,
  // avoiding division by zero.
  float t = len2 > 1e-12f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).Length();
}

}  // namespace

void HoopSweep::FixedUpdate() {
  platform::GameObject* spider = hoop ? hoop->player.get() : nullptr;
  platform::Collider2D* body = spider ? spider->GetComponent<platform::Collider2D>() : nullptr;
  if (!trigger || !trigger->isActiveAndEnabled() || !body || !body->isActiveAndEnabled()) {
    hasLast_ = false;
    return;
  }
  Vec2 now = spider->transform().position();
  if (hasLast_) {
    float spiderRadius = 0.0f;
    if (auto* circle = dynamic_cast<platform::CircleCollider2D*>(body)) {
      spiderRadius = circle->WorldRadius();
    } else {
      platform::Aabb b = body->Bounds();
      spiderRadius = std::min(b.max.x - b.min.x, b.max.y - b.min.y) * 0.5f;
    }
    Vec2 centre = trigger->WorldCenter();
    float reach = trigger->WorldRadius() + spiderRadius;
    bool lastOut = (last_ - centre).Length() > reach;
    bool nowOut = (now - centre).Length() > reach;
    // From (-2, 0) to (2, 0) past a centre at (0, 0.3) with reach 0.5, both ends are out but the
    // path comes within 0.3, so it collects.
    if (lastOut && nowOut && DistanceToSegment(centre, last_, now) <= reach) hoop->OnContactBegin(body);
  }
  last_ = now;
  hasLast_ = true;
}

}  // namespace game
