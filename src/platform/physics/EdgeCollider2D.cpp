/*
 * Keeps a list of finite points and maps it to the world as an open chain. SetPoints() refreshes
 * the local bounds along with the points, which lets QuickBounds() map four corners instead of
 * walking the whole list.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

EdgeCollider2D::EdgeCollider2D() { SetPoints({{-0.5f, 0.0f}, {0.5f, 0.0f}}); }

bool EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  std::erase_if(points, [](Vec2 v) { return !IsFinite(v); });
  if (points.size() < 2) {
    Log::Warning("EdgeCollider2D.SetPoints: an edge chain needs at least 2 finite points; kept the old ones");
    return false;
  }
  points_ = std::move(points);
  // The version is part of shapeKey(), so a new list gives a different key even when the offset is
  // unchanged.
  ++version_;
  localBounds_ = {};
  for (Vec2 v : points_) localBounds_.Add(v);
  return true;
}

Aabb EdgeCollider2D::QuickBounds(const geometry::Affine2& toWorld) const {
  if (!IsFinite(offset)) return {};
  return MapLocalBox(toWorld, localBounds_.min + offset, localBounds_.max + offset);
}

void EdgeCollider2D::BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const {
  out.kind = geometry::ShapeKind::None;
  if (!IsFinite(offset)) return;
  out.kind = geometry::ShapeKind::Chain;
  out.paths.resize(1);
  geometry::Path& w = out.paths[0];
  w.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) w[i] = toWorld.Apply(points_[i] + offset);
}

}  // namespace platform
