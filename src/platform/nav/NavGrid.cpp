/*
 * Turns wall colliders into blocked cells on demand. Bake() runs TouchesWall() on the centre of
 * each cell, so the baked grid and a live query apply the same circle test.
 */
#include "platform/nav/NavGrid.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace platform {

LayerMask NavGrid::Mask() const { return wallLayers ? wallLayers : Layers::Mask("Walls"); }

const GridPath& NavGrid::Grid() {
  if (!baked_) Bake();
  return grid_;
}

bool NavGrid::TouchesWall(Vec2 localPoint) const {
  const Transform* t = transform();
  float scale = std::fabs(t->lossyScale().x);
  return Physics2D::OverlapCircle(t->TransformPoint(localPoint), agentRadius * scale, Mask()) != nullptr;
}

void NavGrid::Bake() {
  baked_ = true;
  // A non-finite or tiny cell size falls back to 0.125. With the default 6.4 by 11.2 extent that
  // gives 52 by 90 cells.
  float size = std::isfinite(cellSize) && cellSize > 0.01f ? cellSize : 0.125f;
  int columns = static_cast<int>(std::ceil((max.x - min.x) / size));
  int rows = static_cast<int>(std::ceil((max.y - min.y) / size));
  if (!(columns > 0 && rows > 0) || columns * rows > 1000000) columns = rows = 0;
  grid_.Reset(min, size, columns, rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) grid_.SetBlocked(c, r, TouchesWall(grid_.CellCentre(c, r)));
}

}  // namespace platform
