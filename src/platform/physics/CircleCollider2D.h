#pragma once
#include "platform/physics/Collider2D.h"

namespace platform {

/// A filled circle centred at `offset`. Its world radius is `radius` times the largest |axis|
/// of the object's world scale, so it stays a circle under uneven scales.
class CircleCollider2D : public Collider2D {
 public:
  /// Local units; negative counts as its magnitude.
  float radius = 0.5f;

  Aabb QuickBounds(const geometry::Affine2& toWorld) const override;
  void BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const override;
  ShapeKey shapeKey() const override { return {offset, {radius, 0.0f}, 0}; }
  /// Centre and radius in world units, now.
  Vec2 WorldCenter() const;
  float WorldRadius() const;
};

}  // namespace platform
