/*
 * Stores a polygon's paths in local units and turns them into a world box or a world shape on
 * request. The path setters all end in UpdateLocalBounds, which refreshes the cached box and the
 * version that shapeKey reports. QuickBounds and BuildShape then read that cache, so a new way of
 * editing the paths must end there too.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {
const std::vector<Vec2> kNoPath;

// Drops non-finite points; says so once per call.
void DropNonFinite(std::vector<Vec2>& points, const char* what) {
  size_t before = points.size();
  std::erase_if(points, [](Vec2 v) { return !IsFinite(v); });
  if (points.size() != before) Log::Warning(std::string(what) + ": non-finite points dropped");
}
}  // namespace

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<size_t>(std::max(0, count)));
  UpdateLocalBounds();
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) {
    Log::Warning("PolygonCollider2D.SetPath: negative path index " + std::to_string(index));
    return;
  }
  DropNonFinite(points, "PolygonCollider2D.SetPath");
  // Index 3 on a one-path polygon grows the list to 4; paths 1 and 2 stay empty and add nothing to
  // the shape.
  if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  UpdateLocalBounds();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= paths_.size()) return kNoPath;
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
  for (auto& p : paths) DropNonFinite(p, "PolygonCollider2D.SetPaths");
  paths_ = std::move(paths);
  UpdateLocalBounds();
}

int PolygonCollider2D::totalPointCount() const {
  size_t n = 0;
  for (auto& p : paths_) n += p.size();
  return static_cast<int>(n);
}

void PolygonCollider2D::UpdateLocalBounds() {
  // Changes the shape key even when the new points equal the old ones.
  ++version_;
  localBounds_ = {};
  for (auto& p : paths_)
    if (p.size() >= 3)
      for (Vec2 v : p) localBounds_.Add(v);
}

Aabb PolygonCollider2D::QuickBounds(const geometry::Affine2& toWorld) const {
  // The box stays invalid while no path has 3 points. The offset is public and never filtered, so
  // it is checked on each call.
  if (!localBounds_.Valid() || !IsFinite(offset)) return {};
  return MapLocalBox(toWorld, localBounds_.min + offset, localBounds_.max + offset);
}

void PolygonCollider2D::BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const {
  // Set first so that an early return leaves no shape, whatever the caller's object held before.
  out.kind = geometry::ShapeKind::None;
  if (!localBounds_.Valid() || !IsFinite(offset)) return;
  size_t usable = 0;
  for (auto& p : paths_) usable += p.size() >= 3 ? 1 : 0;
  out.kind = geometry::ShapeKind::Polygon;
  // Sized to the usable paths only: paths of 4, 2 and 3 points give two output paths.
  out.paths.resize(usable);
  size_t k = 0;
  for (auto& p : paths_) {
    if (p.size() < 3) continue;
    geometry::Path& w = out.paths[k++];
    w.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) w[i] = toWorld.Apply(p[i] + offset);
  }
}

}  // namespace platform
