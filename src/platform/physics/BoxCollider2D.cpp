/*
 * Maps a local rectangle to the world, either as rough bounds or as a four-point polygon. Both
 * methods take half the absolute size, so a negative size cannot flip the corner order.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace platform {

Aabb BoxCollider2D::QuickBounds(const geometry::Affine2& toWorld) const {
  if (!IsFinite(size)) return {};
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return MapLocalBox(toWorld, offset - h, offset + h);
}

void BoxCollider2D::BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const {
  // Set before the checks, so a reused `out` cannot keep an earlier kind.
  out.kind = geometry::ShapeKind::None;
  if (!IsFinite(size) || !IsFinite(offset)) return;
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  out.kind = geometry::ShapeKind::Polygon;
  out.paths.resize(1);
  geometry::Path& p = out.paths[0];
  p.resize(4);
  p[0] = toWorld.Apply(offset + Vec2{-h.x, -h.y});
  p[1] = toWorld.Apply(offset + Vec2{h.x, -h.y});
  p[2] = toWorld.Apply(offset + Vec2{h.x, h.y});
  p[3] = toWorld.Apply(offset + Vec2{-h.x, h.y});
}

}  // namespace platform
