/*
 * Runs an A* search over a row-major byte grid, then smooths the result by dropping corners that a
 * straight walk can skip. Reset sizes and clears the grid, SetBlocked marks cells, and Find reads
 * that state without changing it. Find maps both end points to cells, expands cells by cost so far
 * plus estimated rest, follows the parent links back from the end, and thins the cell centres with
 * LineFree. Blocked reports cells outside the grid as blocked, so the neighbour loops need no
 * bounds checks of their own.
 */
#include "platform/nav/GridPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace platform {

void GridPath::Reset(Vec2 origin, float cellSize, int columns, int rows) {
  origin_ = origin;
  // A zero, negative or non-finite size becomes 1, because the point-to-cell conversions divide by
  // it.
  cellSize_ = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 1.0f;
  columns_ = std::max(0, columns);
  rows_ = std::max(0, rows);
  blocked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
}

void GridPath::SetBlocked(int column, int row, bool blocked) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  blocked_[static_cast<size_t>(Index(column, row))] = blocked ? 1 : 0;
}

bool GridPath::Blocked(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
  return blocked_[static_cast<size_t>(Index(column, row))] != 0;
}

bool GridPath::BlockedAt(Vec2 p) const {
  if (!IsFinite(p)) return true;
  float fc = std::floor((p.x - origin_.x) / cellSize_);
  float fr = std::floor((p.y - origin_.y) / cellSize_);
  // The range is tested on the floats, since casting a float beyond int's range is undefined.
  if (fc < 0 || fr < 0 || fc >= static_cast<float>(columns_) || fr >= static_cast<float>(rows_)) return true;
  return Blocked(static_cast<int>(fc), static_cast<int>(fr));
}

void GridPath::CellOf(Vec2 p, int& column, int& row) const {
  float fc = std::isfinite(p.x) ? std::floor((p.x - origin_.x) / cellSize_) : 0.0f;
  float fr = std::isfinite(p.y) ? std::floor((p.y - origin_.y) / cellSize_) : 0.0f;
  column = static_cast<int>(std::clamp(fc, 0.0f, static_cast<float>(std::max(0, columns_ - 1))));
  row = static_cast<int>(std::clamp(fr, 0.0f, static_cast<float>(std::max(0, rows_ - 1))));
}

Vec2 GridPath::CellCentre(int column, int row) const {
  return {origin_.x + (static_cast<float>(column) + 0.5f) * cellSize_,
          origin_.y + (static_cast<float>(row) + 0.5f) * cellSize_};
}

int GridPath::NearestFree(int column, int row) const {
  // Rings of growing radius; within a ring the nearest centre wins.
  int maxRadius = std::max(columns_, rows_);
  // From a cell inside the grid, a radius equal to the longer side covers every cell, so -1 means
  // none is free.
  for (int radius = 0; radius <= maxRadius; ++radius) {
    int best = -1;
    int bestD = std::numeric_limits<int>::max();
    for (int dr = -radius; dr <= radius; ++dr)
      for (int dc = -radius; dc <= radius; ++dc) {
        // Only the ring's edge is tested; smaller radii covered its inside. At radius 2, offset
        // (2, 0) scores 4 and beats (2, 2) with 8.
        if (std::max(std::abs(dc), std::abs(dr)) != radius) continue;
        int c = column + dc, r = row + dr;
        if (Blocked(c, r)) continue;
        int d = dc * dc + dr * dr;
        if (d < bestD) {
          bestD = d;
          best = Index(c, r);
        }
      }
    if (best >= 0) return best;
  }
  return -1;
}

bool GridPath::LineFree(Vec2 a, Vec2 b) const {
  float length = Vec2::Distance(a, b);
  // For side 1 and length 2.6 this is ceil(10.4) = 11 steps, so 12 samples including both ends.
  // The minimum of 1 keeps the division below defined when a equals b.
  int steps = std::max(1, static_cast<int>(std::ceil(length / (cellSize_ * 0.25f))));
  for (int i = 0; i <= steps; ++i)
    if (BlockedAt(Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)))) return false;
  return true;
}

std::vector<Vec2> GridPath::Find(Vec2 from, Vec2 to, bool* reachesGoal) const {
  if (reachesGoal) *reachesGoal = false;
  std::vector<Vec2> out;
  if (columns_ == 0 || rows_ == 0) return out;
  int sc, sr, gc, gr;
  CellOf(from, sc, sr);
  CellOf(to, gc, gr);
  int start = Blocked(sc, sr) ? NearestFree(sc, sr) : Index(sc, sr);
  if (start < 0) return out;
  const bool startMoved = start != Index(sc, sr);
  // For an outside or blocked target the clamped goal cell still steers the heuristic but never
  // counts as found, so the search runs until the open queue is empty.
  const bool goalInside = !BlockedAt(to);
  const int goal = Index(gc, gr);

  const size_t n = blocked_.size();
  std::vector<float> g(n, std::numeric_limits<float>::infinity());
  std::vector<int> parent(n, -1);
  std::vector<uint8_t> closed(n, 0);
  using Entry = std::pair<float, int>;  // f, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  // Length of the shortest 8-way walk on an empty grid: 5 columns and 2 rows away gives 5 + 0.414
  // * 2 = 5.83, that is 3 straight and 2 diagonal steps. Walls only lengthen it, so it does not
  // overestimate.
  auto heuristic = [&](int cell) {
    const int column = cell % columns_;
    const int row = cell / columns_;
    float dx = std::fabs(static_cast<float>(column - gc));
    float dy = std::fabs(static_cast<float>(row - gr));
    return std::max(dx, dy) + 0.41421356f * std::min(dx, dy);
  };
  g[static_cast<size_t>(start)] = 0.0f;
  open.push({heuristic(start), start});
  int best = start;  // the closed cell nearest to the goal so far
  float bestH = heuristic(start);
  bool found = false;
  while (!open.empty()) {
    auto [f, cell] = open.top();
    open.pop();
    // A cell is pushed again whenever its cost drops; the cheapest entry pops first and the older
    // ones are skipped here.
    if (closed[static_cast<size_t>(cell)]) continue;
    closed[static_cast<size_t>(cell)] = 1;
    float h = heuristic(cell);
    if (h < bestH) {
      bestH = h;
      best = cell;
    }
    if (cell == goal && goalInside) {
      found = true;
      break;
    }
    int c = cell % columns_, r = cell / columns_;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (dc == 0 && dr == 0) continue;
        int nc = c + dc, nr = r + dr;
        if (Blocked(nc, nr)) continue;
        // A diagonal step needs both cells beside it free, or the way would cut a wall's corner.
        if (dc != 0 && dr != 0 && (Blocked(c + dc, r) || Blocked(c, r + dr))) continue;
        int next = Index(nc, nr);
        if (closed[static_cast<size_t>(next)]) continue;
        float step = (dc != 0 && dr != 0) ? 1.41421356f : 1.0f;
        float ng = g[static_cast<size_t>(cell)] + step;
        if (ng < g[static_cast<size_t>(next)]) {
          g[static_cast<size_t>(next)] = ng;
          parent[static_cast<size_t>(next)] = cell;
          open.push({ng + heuristic(next), next});
        }
      }
  }
  int end = found ? goal : best;
  if (reachesGoal) *reachesGoal = found;

  std::vector<Vec2> cells;
  // The start keeps parent -1, which ends this walk.
  for (int cell = end; cell >= 0; cell = parent[static_cast<size_t>(cell)])
    cells.push_back(CellCentre(cell % columns_, cell / columns_));
  std::reverse(cells.begin(), cells.end());
  if (found) cells.back() = to;
  // The way starts where the agent stands unless it stands on a blocked cell.
  Vec2 cursor = startMoved ? cells.front() : from;
  if (startMoved) out.push_back(cells.front());
  // String pulling: from the cursor, jump to the farthest point still in straight sight.
  size_t i = 0;
  while (i + 1 < cells.size()) {
    size_t far = i + 1;
    // Tries the farthest cell first. The next cell, i + 1, is taken without a sight test, so each
    // pass advances even when nothing farther is visible.
    for (size_t j = cells.size() - 1; j > i + 1; --j)
      if (LineFree(cursor, cells[j])) {
        far = j;
        break;
      }
    out.push_back(cells[far]);
    cursor = cells[far];
    i = far;
  }
  // With both ends in one cell the loop above never runs, so the single end point is added here
  // unless the agent already stands on it.
  if (out.empty() && Vec2::Distance(from, cells.back()) > 1e-5f) out.push_back(cells.back());
  return out;
}

}  // namespace platform
