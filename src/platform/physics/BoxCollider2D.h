#pragma once
#include "platform/physics/Collider2D.h"

namespace platform {

/// A filled rectangle of `size` centred at `offset`, rotated and scaled with its object (under
/// uneven scales in a rotated parent chain it becomes the mapped parallelogram).
class BoxCollider2D : public Collider2D {
 public:
  /// Full width and height in local units; negative counts as its magnitude.
  Vec2 size{1.0f, 1.0f};

  Aabb QuickBounds(const geometry::Affine2& toWorld) const override;
  void BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const override;
  ShapeKey shapeKey() const override { return {offset, size, 0}; }
};

}  // namespace platform
