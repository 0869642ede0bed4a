/*
 * Places a circle in the world from two sources: the centre comes from the given matrix, the
 * radius from the transform's own scale. The matrix passed in must therefore belong to this same
 * object.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

float CircleCollider2D::WorldRadius() const {
  Vec2 s = transform()->lossyScale();
  // Scale (2, -3) with radius 0.5 gives 0.5 * 3 = 1.5.
  float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
  return std::isfinite(r) ? r : 0.0f;
}

Vec2 CircleCollider2D::WorldCenter() const { return WorldMatrix().Apply(offset); }

Aabb CircleCollider2D::QuickBounds(const geometry::Affine2& toWorld) const {
  Aabb b;
  if (!std::isfinite(radius)) return b;
  Vec2 c = toWorld.Apply(offset);
  float r = WorldRadius();
  b.min = {c.x - r, c.y - r};
  b.max = {c.x + r, c.y + r};
  return b;
}

void CircleCollider2D::BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const {
  out.kind = geometry::ShapeKind::None;
  if (!std::isfinite(radius)) return;
  Vec2 c = toWorld.Apply(offset);
  if (!IsFinite(c)) return;
  out.kind = geometry::ShapeKind::Circle;
  out.center = c;
  out.radius = WorldRadius();
}

}  // namespace platform
