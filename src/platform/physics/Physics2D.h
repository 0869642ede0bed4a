#pragma once
// Collision queries against the current world's colliders (World::Current().physics()).
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

class Collider2D;

class Physics2D {
 public:
  /// Every layer but "Ignore Raycast" (layer 2): the default for all queries.
  static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << 2);
  /// Longer query distances (infinity included) are cut to this many world units.
  static constexpr float kMaxRayDistance = 1.0e6f;

  /// The closest hit along the ray from `origin` in `direction` (any length; zero hits
  /// nothing) within `distance` world units, on the layers in `mask`, triggers included.
  /// A ray starting inside a circle, box or polygon reports it at distance 0 with normal
  /// -direction. Ties go to the collider created first. Negative distances count as 0; a NaN
  /// distance or non-finite origin hits nothing.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                              LayerMask mask = kDefaultRaycastLayers);
  /// The first collider (in creation order) whose filled area holds `point`.
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
  /// Every collider whose filled area holds `point`, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
  /// The first collider (in creation order) overlapping the circle (touching counts).
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
  /// Every collider overlapping the circle, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
};

}  // namespace platform
