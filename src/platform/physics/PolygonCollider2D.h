#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

/// A filled area bounded by a list of closed paths (points local to the object, then shifted by
/// `offset`). Concave, self-crossing and multi-part paths are allowed; a point is inside when a
/// ray from it crosses the paths an odd number of times (a path inside another makes a hole).
/// Paths with fewer than 3 points add nothing. A fresh polygon has zero paths: no shape, so it
/// overlaps nothing and is never hit until paths are set.
class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Grow or shrink the list; new paths are empty.
  void SetPathCount(int count);
  /// Replace path `index`, growing the list when needed. Non-finite points are dropped with a
  /// warning; a negative index is refused with a warning.
  void SetPath(int index, std::vector<Vec2> points);
  /// Path `index` in local units (empty when out of range).
  const std::vector<Vec2>& GetPath(int index) const;
  /// Replace every path.
  void SetPaths(std::vector<std::vector<Vec2>> paths);
  /// Number of points over all paths.
  int totalPointCount() const;

  Aabb QuickBounds(const geometry::Affine2& toWorld) const override;
  void BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const override;
  ShapeKey shapeKey() const override { return {offset, {}, version_}; }

 private:
  void UpdateLocalBounds();
  std::vector<std::vector<Vec2>> paths_;
  Aabb localBounds_;
  uint64_t version_ = 0;  // over the usable paths (3 points or more)
};

}  // namespace platform
