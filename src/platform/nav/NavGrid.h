#pragma once
// The walkable grid of one level: a GridPath baked from the colliders on `wallLayers`, each
// cell blocked when a circle of `agentRadius` at its centre touches one. The grid lives in the
// object's own (local) space, so it follows the object's transform: an agent that walks it while
// the level is being scaled keeps to the same cells. Agents below the object find it by
// looking upward (NavAgent).
//
// Baking happens on the first Grid() call (or Bake()) with the shapes as they are then; walls
// that move later are not re-baked (agents still refuse a step into a wall, see NavAgent).
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/nav/GridPath.h"

namespace platform {

class NavGrid : public Component {
 public:
  /// The grid's extent in local units (lower left and upper right).
  Vec2 min{-3.2f, -5.6f};
  Vec2 max{3.2f, 5.6f};
  /// Side of a cell, local units.
  float cellSize = 0.125f;
  /// Radius of the agents that walk it, local units: cells closer than this to a wall are
  /// blocked.
  float agentRadius = 0.2f;
  /// The layers whose colliders block ("Walls" unless set).
  LayerMask wallLayers = 0;

  /// The grid, baked on first use.
  const GridPath& Grid();
  /// Bake now from the colliders as they are.
  void Bake();
  bool baked() const { return baked_; }
  /// Whether a circle of `agentRadius` (local units) at local point `p` touches a wall now.
  bool TouchesWall(Vec2 localPoint) const;

 private:
  LayerMask Mask() const;
  GridPath grid_;
  bool baked_ = false;
};

}  // namespace platform
