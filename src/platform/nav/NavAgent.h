#pragma once
// The path agent: walks its object over the NavGrid above it toward a destination, at up to
// `maxSpeed` local units per second of scaled time, along the A* way (GridPath::Find).
//
// - The destination comes from a NavDestinationSetter on the same object (its target's
//   position, read every frame) or from SetDestination.
// - It plans again at once when the destination has moved by more than `repathDistance` since
//   the last plan, and every `repathInterval` seconds while the destination keeps moving, so a
//   moving target is followed.
// - reachedEndOfPath is the per-frame flag: true in a frame in which the agent stands at the end
//   of its current way. An unreachable destination has a way that ends at the nearest reachable
//   cell: the agent walks there and then reports the end, like any other end.
// - A step that would bring its circle into a wall (a wall that moved since the bake) is not
//   taken; the agent plans again instead.
// Positions are kept in the grid's local space, so the agent follows the level while the level
// is moved or scaled. Without a grid the agent walks straight.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class NavGrid;
class NavDestinationSetter;

class NavAgent : public Component {
 public:
  /// Local units per second.
  float maxSpeed = 1.0f;
  /// How close (local units) counts as at the end.
  float endReachedDistance = 0.05f;
  float repathDistance = 0.25f;
  float repathInterval = 0.25f;
  /// The grid walked; found among the parents on creation when not set.
  Ref<NavGrid> grid;

  /// Creation hook: finds the grid and the destination setter.
  void Awake() override;
  /// Per-frame hook: read the destination, plan when needed, step along the way.
  void Update() override;

  /// Head for a world point (a destination setter with a target overrides it every frame).
  void SetDestination(Vec2 worldPoint);
  /// Plan the way now.
  void SearchPath();
  bool reachedEndOfPath() const { return reachedEndOfPath_; }
  /// Whether the last plan reached the destination itself (false: it ends at the nearest cell).
  bool reachesDestination() const { return reachesDestination_; }
  bool hasPath() const { return hasPlan_; }
  /// The remaining way, world points.
  std::vector<Vec2> RemainingPath() const;

 private:
  Vec2 ToLocal(Vec2 world) const;
  Vec2 ToWorld(Vec2 local) const;
  Vec2 LocalPosition() const;

  Ref<NavDestinationSetter> setter_;
  bool hasDestination_ = false;
  Vec2 destination_;  // grid-local
  Vec2 plannedFor_;
  bool hasPlan_ = false;
  bool reachesDestination_ = false;
  float sincePlan_ = 0.0f;
  std::vector<Vec2> path_;  // grid-local
  size_t next_ = 0;
  bool reachedEndOfPath_ = false;
};

/// Gives the NavAgent on its object the position of `target` as destination, every frame.
class NavDestinationSetter : public Component {
 public:
  Ref<GameObject> target;
};

}  // namespace platform
