#pragma once
// A* on a grid of square cells, each free or blocked, with 8 neighbours (no cutting past a
// blocked corner). Knows nothing of objects or physics: NavGrid fills it from colliders.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GridPath {
 public:
  /// A grid of `columns` x `rows` free cells of side `cellSize`, cell (0, 0) with its lower
  /// left corner at `origin` (all in the grid's own units).
  void Reset(Vec2 origin, float cellSize, int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cellSize_; }
  Vec2 origin() const { return origin_; }

  void SetBlocked(int column, int row, bool blocked);
  /// Outside the grid counts as blocked.
  bool Blocked(int column, int row) const;
  /// Blocked at the cell holding `p` (outside the grid: blocked).
  bool BlockedAt(Vec2 p) const;
  /// The cell holding `p`, clamped into the grid.
  void CellOf(Vec2 p, int& column, int& row) const;
  Vec2 CellCentre(int column, int row) const;

  /// The way from `from` to `to` as corner points, `from` excluded, smoothed where a straight
  /// line stays on free cells. When `to` cannot be reached (blocked, outside, or walled off),
  /// the way ends at the reachable free cell nearest to it (ties: the first found), and
  /// `reachesGoal` is false; the path then ends at that cell's centre. When `from` itself lies
  /// on a blocked cell the way starts at the nearest free cell. An empty result means there
  /// is no free cell at all, or `from` already is the end.
  std::vector<Vec2> Find(Vec2 from, Vec2 to, bool* reachesGoal = nullptr) const;
  /// Whether the straight segment a-b crosses only free cells (sampled every quarter cell).
  bool LineFree(Vec2 a, Vec2 b) const;

 private:
  int Index(int c, int r) const { return r * columns_ + c; }
  int NearestFree(int column, int row) const;

  Vec2 origin_;
  float cellSize_ = 1.0f;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<uint8_t> blocked_;
};

}  // namespace platform
