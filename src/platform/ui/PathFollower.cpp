/*
 * Turns each frame's time into a distance and spends it along a polyline in canvas space. SetPath
 * rewinds the index and starts the motion; Update walks the points from the object's current
 * canvas position, and PlaceAt converts the result to a local position by undoing the parent's
 * placement. Nothing moves until a non-empty path is set.
 */
#include "platform/ui/PathFollower.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace platform {

void PathFollower::SetPath(const CanvasPath& path) {
  path_ = path;
  next_ = 0;
  reachedEnd_ = false;
  moving_ = !path_.points.empty();
}

void PathFollower::PlaceAt(Vec2 canvas) {
  Transform& t = gameObject()->transform();
  const Transform* parent = t.parent();
  if (gameObject()->GetComponent<Canvas>() || !parent || !Ui::CanvasOf(*parent->gameObject())) {
    t.localPosition = canvas;
    return;
  }
  Vec2 origin = Ui::CanvasPosition(*parent->gameObject());
  Vec2 scale = Ui::CanvasScale(*parent->gameObject());
  Vec2 local = canvas - origin;
  // A parent squashed flat cannot place its child anywhere but on its own position.
  local.x = std::fabs(scale.x) > 1e-6f ? local.x / scale.x : 0.0f;
  local.y = std::fabs(scale.y) > 1e-6f ? local.y / scale.y : 0.0f;
  t.localPosition = local;
}

void PathFollower::Update() {
  if (!moving_) return;
  const Clock& clock = world().clock();
  float dt = unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
  float budget = speed > 0.0f && std::isfinite(speed) ? speed * dt : 0.0f;
  Vec2 at = Ui::CanvasPosition(*gameObject());
  Vec2 heading{};
  // With a budget of 50 and points 30 and then 40 apart, the first leg uses 30 and the remaining
  // 20 covers half of the next.
  while (next_ < path_.points.size()) {
    Vec2 target = path_.points[next_];
    Vec2 d = target - at;
    float len = d.Length();
    if (len > 1e-6f) heading = d;
    if (len > budget) {
      at = at + d * (budget / len);
      break;
    }
    budget -= len;
    at = target;
    ++next_;
  }
  PlaceAt(at);
  if (faceMotion && heading.Length() > 1e-6f)
    gameObject()->transform().localRotation = std::atan2(-heading.y, heading.x) / kDeg2Rad + facingOffset;
  if (next_ >= path_.points.size()) {
    // The state is final before listeners run, so one may call SetPath and keep its new motion.
    moving_ = false;
    reachedEnd_ = true;
    onReachedEnd.Invoke();
  }
}

}  // namespace platform
