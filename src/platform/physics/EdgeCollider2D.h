#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

/// An open chain of segments through `points` (local to the object, then shifted by `offset`).
/// It has no inside: it is touched only where a segment meets the other shape. Always at least
/// 2 points; a fresh chain runs from (-0.5, 0) to (0.5, 0).
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();

  const std::vector<Vec2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  /// Replace the points. Fewer than 2 (after dropping non-finite ones) is refused with a
  /// warning and the old points stay; returns whether the points were taken.
  bool SetPoints(std::vector<Vec2> points);

  Aabb QuickBounds(const geometry::Affine2& toWorld) const override;
  void BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const override;
  ShapeKey shapeKey() const override { return {offset, {}, version_}; }

 private:
  std::vector<Vec2> points_;
  Aabb localBounds_;
  uint64_t version_ = 0;
};

}  // namespace platform
