/*
 * Moves an object along a path held in the grid's local space. Awake looks up the grid and the
 * destination setter; each Update refreshes the destination, has SearchPath plan again when the
 * plan is missing or outdated, then spends the frame's travel distance along the path. SearchPath
 * replaces the path and rewinds next_, which Update advances corner by corner.
 */
#include "platform/nav/NavAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/nav/NavGrid.h"
#include "platform/time/Time.h"

namespace platform {

void NavAgent::Awake() {
  if (!grid) {
    if (Transform* p = transform()->parent())
      if (NavGrid* g = p->gameObject()->GetComponentInParent<NavGrid>()) grid = g;
  }
  if (auto* s = GetComponent<NavDestinationSetter>()) setter_ = s;
}

Vec2 NavAgent::ToLocal(Vec2 world) const { return grid ? grid->transform()->InverseTransformPoint(world) : world; }
Vec2 NavAgent::ToWorld(Vec2 local) const { return grid ? grid->transform()->TransformPoint(local) : local; }
Vec2 NavAgent::LocalPosition() const { return ToLocal(transform()->position()); }

void NavAgent::SetDestination(Vec2 worldPoint) {
  if (!IsFinite(worldPoint)) return;
  destination_ = ToLocal(worldPoint);
  hasDestination_ = true;
}

std::vector<Vec2> NavAgent::RemainingPath() const {
  std::vector<Vec2> out;
  for (size_t i = next_; i < path_.size(); ++i) out.push_back(ToWorld(path_[i]));
  return out;
}

void NavAgent::SearchPath() {
  if (!hasDestination_) return;
  Vec2 from = LocalPosition();
  if (grid) {
    bool reaches = false;
    path_ = grid->Grid().Find(from, destination_, &reaches);
    reachesDestination_ = reaches;
  } else {
    path_ = {destination_};
    reachesDestination_ = true;
  }
  next_ = 0;
  plannedFor_ = destination_;
  hasPlan_ = true;
  sincePlan_ = 0.0f;
}

void NavAgent::Update() {
  reachedEndOfPath_ = false;
  if (setter_ && setter_->target) SetDestination(setter_->target->transform().position());
  if (!hasDestination_) return;
  sincePlan_ += Time::deltaTime();
  float moved = Vec2::Distance(destination_, plannedFor_);
  // Drift is measured from the last planned destination, so small moves add up. With the defaults,
  // a shift of 0.3 replans at once, while 0.1 waits until 0.25 s after the last plan.
  if (!hasPlan_ || moved > repathDistance || (moved > 1e-4f && sincePlan_ >= repathInterval)) SearchPath();

  Vec2 here = LocalPosition();
  float budget = std::max(0.0f, maxSpeed) * Time::deltaTime();
  // Distance left after a corner goes into the next leg: with a budget of 0.5 and a corner 0.2
  // away, 0.3 remains.
  while (next_ < path_.size() && budget > 0.0f) {
    Vec2 to = path_[next_];
    Vec2 d = to - here;
    float length = d.Length();
    Vec2 step = length <= budget ? to : here + d * (budget / length);
    // An agent already touching a wall may still step, otherwise it could never walk out.
    if (grid && grid->TouchesWall(step) && !grid->TouchesWall(here)) {
      // A wall moved into the way since the bake: stay and plan again next frame.
      hasPlan_ = false;
      break;
    }
    here = step;
    if (length <= budget) {
      budget -= length;
      ++next_;
    } else {
      budget = 0.0f;
    }
  }
  transform()->SetPosition(ToWorld(here));
  Vec2 end = path_.empty() ? here : path_.back();
  // An empty path makes the end the current position and so counts as arrived; a step refused
  // above cleared hasPlan_, so it does not.
  reachedEndOfPath_ = hasPlan_ && next_ >= path_.size() && Vec2::Distance(here, end) <= endReachedDistance + 1e-4f;
}

}  // namespace platform
