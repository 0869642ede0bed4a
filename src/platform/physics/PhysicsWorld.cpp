#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace platform {
namespace {

uint64_t gNextRegistration = 1;

// A collider spanning more grid cells than this is tested against every other one instead
// (arena walls, a large web enclosure); there are few of those.
constexpr int64_t kMaxCellsPerCollider = 64;
constexpr double kMaxCellCoord = 1 << 30;

bool InMask(const Collider2D* c, LayerMask mask) {
  int layer = c->layer();
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

bool FiniteBox(const Aabb& b) { return b.Valid() && IsFinite(b.min) && IsFinite(b.max); }

// floor(v / cell), clamped; by integer truncation because std::floor is a library call on
// the baseline x86-64 target and this runs for every box corner and candidate pair.
int64_t CellCoord(double v, double inverseCell) {
  double c = std::clamp(v * inverseCell, -kMaxCellCoord, kMaxCellCoord);
  int64_t t = static_cast<int64_t>(c);
  return t - (c < static_cast<double>(t) ? 1 : 0);
}

uint64_t CellKey(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

// Unit direction, or zero for a zero or non-finite input (huge inputs are scaled first so the
// length does not overflow).
Vec2 UnitDirection(Vec2 d) {
  if (!IsFinite(d)) return {};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  if (m <= 0.0f) return {};
  d = d / m;
  float l = d.Length();
  return l > 0.0f ? d / l : Vec2{};
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

PhysicsWorld::~PhysicsWorld() {
  for (Entry& e : entries_)
    if (e.collider) {
      e.collider->registeredIn_ = nullptr;
      e.collider->registration_ = 0;
    }
}

void PhysicsWorld::Register(Collider2D* c) {
  if (!c || c->registeredIn_ == this) return;
  if (c->registeredIn_) c->registeredIn_->Unregister(c);
  Compact();
  c->registeredIn_ = this;
  c->registration_ = gNextRegistration++;
  c->inStaticIndex_ = false;
  c->staticTested_ = false;
  if (c->isStatic) staticsDirty_ = true;
  moversDirty_ = true;
  uint64_t index = c->creationIndex();
  if (entries_.empty() || entries_.back().index < index) {
    entries_.push_back({c, index});
    return;
  }
  // Re-enabled older collider: keep creation order. Tombstones keep their index, so the
  // order stays sorted for the search.
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), index, [](const Entry& e, uint64_t i) { return e.index < i; });
  if (it != entries_.end() && it->index == index)
    it->collider = c;
  else
    entries_.insert(it, {c, index});
}

void PhysicsWorld::Unregister(Collider2D* c) {
  if (!c || c->registeredIn_ != this) return;
  c->registeredIn_ = nullptr;
  c->registration_ = 0;
  if (c->inStaticIndex_) staticsDirty_ = true;
  c->inStaticIndex_ = false;
  c->staticTested_ = false;
  moversDirty_ = true;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), c->creationIndex(),
                             [](const Entry& e, uint64_t i) { return e.index < i; });
  if (it != entries_.end() && it->collider == c) {
    it->collider = nullptr;
    needsCompaction_ = true;
  }
  // Its contacts are ended at the next step: they no longer match its registration.
}

void PhysicsWorld::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.collider == nullptr; });
}

size_t PhysicsWorld::colliderCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.collider != nullptr; }));
}

bool PhysicsWorld::ContactStillRegistered(const Contact& c) const {
  const Collider2D* a = c.a.get();
  const Collider2D* b = c.b.get();
  return a && b && a->registration() == c.registrationA && b->registration() == c.registrationB;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || a == b) return false;
  uint64_t ia = a->creationIndex(), ib = b->creationIndex();
  if (ia > ib) std::swap(ia, ib);
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{ia, ib}, [](const Contact& c, auto key) {
    return std::pair{c.indexA, c.indexB} < key;
  });
  return it != contacts_.end() && it->indexA == ia && it->indexB == ib && ContactStillRegistered(*it);
}

// ---------------------------------------------------------------------------------------------
// The collision step

// Every collider's world map and box as they are now. A static collider that is unchanged since
// it was indexed and tested rests: it gets no box (it is found from the moving ones) and its
// pairs with other resting ones keep last step's answer.
void PhysicsWorld::PrepareEntries() {
  size_t n = entries_.size();
  matrices_.resize(n);
  bounds_.resize(n);
  shapes_.resize(n);
  shapeBuilt_.assign(n, 0);
  owners_.resize(n);
  layers_.resize(n);
  groups_.resize(n);
  resting_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    Collider2D* c = entries_[i].collider;
    if (c->entrySlot_ != i) c->entrySlot_ = static_cast<uint32_t>(i);
    owners_[i] = c->gameObject();
    layers_[i] = owners_[i]->layer;
    groups_[i] = GroupOf(owners_[i]->tag);
    bounds_[i] = {};
    matrices_[i] = c->WorldMatrix();
    if (c->isStatic) {
      bool same = c->inStaticIndex_ && matrices_[i] == c->staticMatrix_ && layers_[i] == c->staticLayer_ &&
                  groups_[i] == c->staticGroup_ && c->shapeKey() == c->staticKey_;
      if (same && c->staticTested_) {
        resting_[i] = 1;
        continue;
      }
      if (!same) staticsDirty_ = true;
    } else if (c->inStaticIndex_) {
      staticsDirty_ = true;
    }
    if (!matrices_[i].IsFinite()) continue;
    Aabb b = c->QuickBounds(matrices_[i]);
    if (FiniteBox(b)) bounds_[i] = b;
  }
  if (staticsDirty_) RebuildStatics();
  // The static ones not resting are tested in this step as they are now.
  for (size_t i = 0; i < n; ++i)
    if (!resting_[i] && entries_[i].collider->inStaticIndex_) entries_[i].collider->staticTested_ = true;
}

// ---------------------------------------------------------------------------------------------
// The collision matrix

void PhysicsWorld::SetIgnored(std::array<uint32_t, 32>& table, int a, int b, bool ignore) {
  uint32_t bitA = 1u << a, bitB = 1u << b;
  table[a] = ignore ? (table[a] | bitB) : (table[a] & ~bitB);
  table[b] = ignore ? (table[b] | bitA) : (table[b] & ~bitA);
  // Resting pairs keep last step's answer: make every static collider be tested again.
  for (Entry& e : entries_)
    if (e.collider) e.collider->staticTested_ = false;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a >= 0 && a < 32 && b >= 0 && b < 32) SetIgnored(layerIgnore_, a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && ((layerIgnore_[a] >> b) & 1u) != 0;
}

uint32_t PhysicsWorld::GroupOf(const std::string& tag) const {
  for (size_t g = 0; g < matrixTags_.size(); ++g)
    if (matrixTags_[g] == tag) return static_cast<uint32_t>(g + 1);
  return 0;
}

int PhysicsWorld::GroupIndex(const std::string& tag) {
  if (uint32_t g = GroupOf(tag)) return static_cast<int>(g);
  if (matrixTags_.size() >= 31) {
    Log::Warning("PhysicsWorld.IgnoreTagCollision: more than 31 tags; \"" + tag + "\" ignored");
    return 0;
  }
  matrixTags_.push_back(tag);
  return static_cast<int>(matrixTags_.size());
}

void PhysicsWorld::IgnoreTagCollision(const std::string& tagA, const std::string& tagB, bool ignore) {
  int a = GroupIndex(tagA), b = GroupIndex(tagB);
  if (a && b) SetIgnored(groupIgnore_, a, b, ignore);
}

bool PhysicsWorld::GetIgnoreTagCollision(const std::string& tagA, const std::string& tagB) const {
  uint32_t a = GroupOf(tagA), b = GroupOf(tagB);
  return a && b && ((groupIgnore_[a] >> b) & 1u) != 0;
}

bool PhysicsWorld::Ignored(uint32_t i, uint32_t j) const {
  int la = layers_[i], lb = layers_[j];
  if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && ((layerIgnore_[la] >> lb) & 1u) != 0) return true;
  uint32_t ga = groups_[i], gb = groups_[j];
  return ga && gb && ((groupIgnore_[ga] >> gb) & 1u) != 0;
}

// ---------------------------------------------------------------------------------------------
// The static index: a dense grid over the static colliders, rebuilt when one of them changes,
// joins or leaves (at the next step or query).

void PhysicsWorld::RebuildStatics() {
  staticsDirty_ = false;
  moversDirty_ = true;
  statics_.clear();
  for (Entry& e : entries_) {
    Collider2D* c = e.collider;
    if (!c) continue;
    if (!c->isStatic) {
      c->inStaticIndex_ = false;
      continue;
    }
    geometry::Affine2 m = c->WorldMatrix();
    Collider2D::ShapeKey key = c->shapeKey();
    int layer = c->layer();
    uint32_t group = GroupOf(c->tag());
    if (!(c->inStaticIndex_ && m == c->staticMatrix_ && key == c->staticKey_ && layer == c->staticLayer_ &&
          group == c->staticGroup_))
      c->staticTested_ = false;
    c->inStaticIndex_ = true;
    c->staticMatrix_ = m;
    c->staticKey_ = key;
    c->staticLayer_ = layer;
    c->staticGroup_ = group;
    c->staticSlot_ = static_cast<uint32_t>(statics_.size());
    StaticItem& item = statics_.emplace_back();
    item.collider = c;
    item.owner = c->gameObject();
    if (!m.IsFinite()) continue;
    Aabb b = c->QuickBounds(m);
    if (FiniteBox(b)) item.box = b;
    c->BuildShape(m, item.shape);
  }

  StaticGrid& g = staticGrid_;
  g.start.clear();
  g.members.clear();
  g.big.clear();
  g.width = g.height = 0;
  staticStamps_.assign(statics_.size(), 0);
  staticStamp_ = 0;
  sizes_.clear();
  Aabb all;
  for (const StaticItem& item : statics_) {
    if (!item.box.Valid()) continue;
    sizes_.push_back(std::max(item.box.max.x - item.box.min.x, item.box.max.y - item.box.min.y));
    all.Add(item.box.min);
    all.Add(item.box.max);
  }
  if (sizes_.empty()) return;
  auto mid = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
  std::nth_element(sizes_.begin(), mid, sizes_.end());
  double cell = 2.0 * static_cast<double>(*mid);
  if (!(cell > 1e-6) || !std::isfinite(cell)) cell = 1.0;
  // At most about four cells an item, however far apart they stand.
  const int64_t cap = 4 * static_cast<int64_t>(sizes_.size()) + 64;
  while (true) {
    g.x0 = CellCoord(all.min.x, 1.0 / cell);
    g.y0 = CellCoord(all.min.y, 1.0 / cell);
    g.width = CellCoord(all.max.x, 1.0 / cell) - g.x0 + 1;
    g.height = CellCoord(all.max.y, 1.0 / cell) - g.y0 + 1;
    if (g.width <= cap && g.height <= cap && g.width * g.height <= cap) break;
    cell *= 2.0;
  }
  g.cell = cell;
  g.inverse = 1.0 / cell;
  g.start.assign(static_cast<size_t>(g.width * g.height) + 1, 0);
  ranges_.resize(statics_.size());
  // Ranges are padded a little so that a ray or box on a cell's border finds both sides.
  const double pad = 1e-3 * cell;
  for (size_t s = 0; s < statics_.size(); ++s) {
    const Aabb& b = statics_[s].box;
    if (!b.Valid()) {
      ranges_[s] = {0, 0, -1, -1};
      continue;
    }
    CellRange r{std::max(g.x0, CellCoord(b.min.x - pad, g.inverse)),
                std::max(g.y0, CellCoord(b.min.y - pad, g.inverse)),
                std::min(g.x0 + g.width - 1, CellCoord(b.max.x + pad, g.inverse)),
                std::min(g.y0 + g.height - 1, CellCoord(b.max.y + pad, g.inverse))};
    if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerCollider) {
      g.big.push_back(static_cast<uint32_t>(s));
      r = {0, 0, -1, -1};
    }
    ranges_[s] = r;
    for (int64_t y = r.y0; y <= r.y1; ++y)
      for (int64_t x = r.x0; x <= r.x1; ++x) ++g.start[static_cast<size_t>((y - g.y0) * g.width + (x - g.x0)) + 1];
  }
  for (size_t c = 0; c + 1 < g.start.size(); ++c) g.start[c + 1] += g.start[c];
  g.members.resize(g.start.back());
  cursor_.assign(g.start.begin(), g.start.end() - 1);
  for (size_t s = 0; s < statics_.size(); ++s) {
    const CellRange& r = ranges_[s];
    for (int64_t y = r.y0; y <= r.y1; ++y)
      for (int64_t x = r.x0; x <= r.x1; ++x)
        g.members[cursor_[static_cast<size_t>((y - g.y0) * g.width + (x - g.x0))]++] = static_cast<uint32_t>(s);
  }
}

void PhysicsWorld::EnsureQueryIndex() {
  if (staticsDirty_) RebuildStatics();
  if (!moversDirty_) return;
  moversDirty_ = false;
  rayMovers_.clear();
  for (const Entry& e : entries_)
    if (e.collider && !e.collider->inStaticIndex_) rayMovers_.push_back(e.collider);
}

uint32_t PhysicsWorld::NextStaticStamp() {
  if (++staticStamp_ == 0) {  // wrapped: forget every old stamp
    std::fill(staticStamps_.begin(), staticStamps_.end(), 0);
    staticStamp_ = 1;
  }
  return staticStamp_;
}

template <class Fn>
void PhysicsWorld::ForEachStaticCell(const Aabb& box, Fn&& fn) const {
  const StaticGrid& g = staticGrid_;
  if (g.width <= 0) return;
  int64_t x0 = std::max(g.x0, CellCoord(box.min.x, g.inverse)), y0 = std::max(g.y0, CellCoord(box.min.y, g.inverse));
  int64_t x1 = std::min(g.x0 + g.width - 1, CellCoord(box.max.x, g.inverse));
  int64_t y1 = std::min(g.y0 + g.height - 1, CellCoord(box.max.y, g.inverse));
  for (int64_t y = y0; y <= y1; ++y)
    for (int64_t x = x0; x <= x1; ++x) {
      size_t c = static_cast<size_t>((y - g.y0) * g.width + (x - g.x0));
      for (uint32_t k = g.start[c]; k < g.start[c + 1]; ++k) fn(g.members[k]);
    }
}

// Every moving collider against the resting static ones (the moving ones among the static
// colliders are in the grid of moving ones).
void PhysicsWorld::CollectStaticPairs() {
  if (statics_.empty()) return;
  const uint32_t n = static_cast<uint32_t>(entries_.size());
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& box = bounds_[i];
    if (!box.Valid()) continue;
    const uint32_t stamp = NextStaticStamp();
    auto visit = [&](uint32_t s) {
      if (staticStamps_[s] == stamp) return;
      staticStamps_[s] = stamp;
      const StaticItem& item = statics_[s];
      uint32_t j = item.collider->entrySlot_;
      if (!resting_[j] || !item.box.Overlaps(box) || item.owner == owners_[i] || Ignored(i, j)) return;
      pairs_.push_back((static_cast<uint64_t>(std::min(i, j)) << 32) | std::max(i, j));
    };
    ForEachStaticCell(box, visit);
    for (uint32_t s : staticGrid_.big) visit(s);
  }
}

const geometry::Shape& PhysicsWorld::ShapeOf(uint32_t i) {
  if (resting_[i]) return statics_[entries_[i].collider->staticSlot_].shape;
  if (!shapeBuilt_[i]) {
    shapeBuilt_[i] = 1;
    entries_[i].collider->BuildShape(matrices_[i], shapes_[i]);
  }
  return shapes_[i];
}

uint32_t PhysicsWorld::CellId(uint64_t key) {
  const size_t mask = table_.size() - 1;
  // Fibonacci hashing: the top bits of the product depend on every bit of the key.
  size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> tableShift_);
  while (true) {
    CellSlot& slot = table_[h];
    if (slot.stamp != tableStamp_) {
      slot = {key, static_cast<uint32_t>(cellKeys_.size()), tableStamp_};
      cellKeys_.push_back(key);
      return slot.cell;
    }
    if (slot.key == key) return slot.cell;
    h = (h + 1) & mask;
  }
}

// A uniform grid rebuilt at every step. Colliders go into the cells their boxes cover; each
// pair is reported once, from the cell holding the low corner of the boxes' overlap. Pairs
// come out sorted by (entry, entry) without a global sort: entries are visited in order and
// each one's few partners are sorted locally. Cost: linear in colliders plus candidate pairs.
void PhysicsWorld::CollectCandidatePairs() {
  const uint32_t n = static_cast<uint32_t>(entries_.size());
  pairs_.clear();
  big_.clear();
  sizes_.clear();
  for (uint32_t i = 0; i < n; ++i)
    if (bounds_[i].Valid())
      sizes_.push_back(std::max(bounds_[i].max.x - bounds_[i].min.x, bounds_[i].max.y - bounds_[i].min.y));
  if (sizes_.size() < 2) return;
  // Cells about twice the median collider size: a typical collider covers 1 to 4 cells and
  // a few large ones do not coarsen the grid for everyone.
  auto mid = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
  std::nth_element(sizes_.begin(), mid, sizes_.end());
  double cell = 2.0 * static_cast<double>(*mid);
  if (!(cell > 1e-6) || !std::isfinite(cell)) cell = 1.0;
  const double inv = 1.0 / cell;

  bigFlags_.assign(n, 0);
  kinds_.resize(n);
  ranges_.resize(n);
  size_t items = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = bounds_[i];
    if (!b.Valid()) continue;
    CellRange r{CellCoord(b.min.x, inv), CellCoord(b.min.y, inv), CellCoord(b.max.x, inv), CellCoord(b.max.y, inv)};
    int64_t count = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    if (count > kMaxCellsPerCollider) {
      big_.push_back(i);
      bigFlags_[i] = 1;
      continue;
    }
    ranges_[i] = r;
    items += static_cast<size_t>(count);
  }

  cellKeys_.clear();
  itemCell_.clear();
  itemBegin_.assign(n + 1, 0);
  // A dense array of cells when the occupied region is compact (the usual arena), else a hash
  // of the occupied cells (far-flung colliders).
  int64_t gx0 = INT64_MAX, gy0 = INT64_MAX, gx1 = INT64_MIN, gy1 = INT64_MIN;
  for (uint32_t i = 0; i < n; ++i) {
    if (!bounds_[i].Valid() || bigFlags_[i]) continue;
    gx0 = std::min(gx0, ranges_[i].x0);
    gy0 = std::min(gy0, ranges_[i].y0);
    gx1 = std::max(gx1, ranges_[i].x1);
    gy1 = std::max(gy1, ranges_[i].y1);
  }
  const int64_t width = gx1 >= gx0 ? gx1 - gx0 + 1 : 0;
  const int64_t height = gy1 >= gy0 ? gy1 - gy0 + 1 : 0;
  const bool dense = width > 0 && height <= (4 * static_cast<int64_t>(items) + 4096) / width;
  size_t cells = 0;
  if (dense) {
    cells = static_cast<size_t>(width * height);
    for (uint32_t i = 0; i < n; ++i) {
      itemBegin_[i] = static_cast<uint32_t>(itemCell_.size());
      if (!bounds_[i].Valid() || bigFlags_[i]) continue;
      const CellRange& r = ranges_[i];
      for (int64_t y = r.y0; y <= r.y1; ++y)
        for (int64_t x = r.x0; x <= r.x1; ++x)
          itemCell_.push_back(static_cast<uint32_t>((y - gy0) * width + (x - gx0)));
    }
  } else {
    size_t want = 64;
    while (want < 2 * items) want *= 2;
    if (table_.size() < want) {
      table_.assign(want, CellSlot{0, 0, 0});
      tableStamp_ = 0;
      tableShift_ = 64;
      for (size_t size = want; size > 1; size >>= 1) --tableShift_;
    }
    if (++tableStamp_ == 0) {  // wrapped: forget every old stamp
      for (CellSlot& slot : table_) slot.stamp = 0;
      tableStamp_ = 1;
    }
    for (uint32_t i = 0; i < n; ++i) {
      itemBegin_[i] = static_cast<uint32_t>(itemCell_.size());
      if (!bounds_[i].Valid() || bigFlags_[i]) continue;
      const CellRange& r = ranges_[i];
      for (int64_t x = r.x0; x <= r.x1; ++x)
        for (int64_t y = r.y0; y <= r.y1; ++y) itemCell_.push_back(CellId(CellKey(x, y)));
    }
    cells = cellKeys_.size();
  }
  itemBegin_[n] = static_cast<uint32_t>(itemCell_.size());

  // Stable counting sort of the items by cell, carrying each collider's box and owner along so
  // that the pair search below reads memory in order.
  cellStart_.assign(cells + 1, 0);
  for (uint32_t c : itemCell_) ++cellStart_[c + 1];
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  // Within a cell, members that the matrix keeps from meeting their own kind (enemies, walls)
  // come last, grouped by kind, so that a crowd of them costs nothing among itself.
  cellMembers_.resize(itemCell_.size());
  uint64_t present[2] = {0, 0};
  for (uint32_t i = 0; i < n; ++i) {
    int layer = layers_[i];
    uint32_t group = groups_[i];
    if (layer >= 0 && layer < 32 && ((layerIgnore_[layer] >> layer) & 1u))
      kinds_[i] = static_cast<uint8_t>(1 + layer);
    else if (group && ((groupIgnore_[group] >> group) & 1u))
      kinds_[i] = static_cast<uint8_t>(33 + group);
    else
      kinds_[i] = 0;
    present[kinds_[i] >> 6] |= uint64_t{1} << (kinds_[i] & 63);
  }
  for (int kind = 0; kind < 128; ++kind) {
    if (!((present[kind >> 6] >> (kind & 63)) & 1u)) continue;
    for (uint32_t i = 0; i < n; ++i) {
      if (kinds_[i] != kind) continue;
      for (uint32_t k = itemBegin_[i]; k < itemBegin_[i + 1]; ++k)
        cellMembers_[cursor_[itemCell_[k]]++] = {bounds_[i], owners_[i], i};
    }
  }

  auto pushPair = [&](uint32_t i, uint32_t j) {
    pairs_.push_back((static_cast<uint64_t>(std::min(i, j)) << 32) | std::max(i, j));
  };
  for (size_t c = 0; c < cells; ++c) {
    const uint32_t first = cellStart_[c], last = cellStart_[c + 1];
    if (last - first < 2) continue;
    int64_t cx, cy;
    if (dense) {
      cx = gx0 + static_cast<int64_t>(c) % width;
      cy = gy0 + static_cast<int64_t>(c) / width;
    } else {
      cx = static_cast<int32_t>(cellKeys_[c] >> 32);
      cy = static_cast<int32_t>(cellKeys_[c] & 0xFFFFFFFFu);
    }
    uint32_t kindEnd = first;  // end of the run of members of a's kind
    for (uint32_t a = first; a < last; ++a) {
      const CellMember& ma = cellMembers_[a];
      const uint8_t kind = kinds_[ma.entry];
      if (a >= kindEnd)
        for (kindEnd = a + 1; kindEnd < last && kinds_[cellMembers_[kindEnd].entry] == kind;) ++kindEnd;
      for (uint32_t b = kind ? kindEnd : a + 1; b < last; ++b) {
        const CellMember& mb = cellMembers_[b];
        if (!ma.box.Overlaps(mb.box) || ma.owner == mb.owner || Ignored(ma.entry, mb.entry)) continue;
        // Report a pair once: from the cell holding the low corner of the boxes' overlap.
        if (CellCoord(std::max(ma.box.min.x, mb.box.min.x), inv) != cx ||
            CellCoord(std::max(ma.box.min.y, mb.box.min.y), inv) != cy)
          continue;
        pushPair(ma.entry, mb.entry);
      }
    }
  }
  // Large colliders against everything else (large pairs once: from the earlier one).
  for (uint32_t b : big_)
    for (uint32_t i = 0; i < n; ++i)
      if (i != b && !(bigFlags_[i] && i < b) && bounds_[i].Valid() && bounds_[i].Overlaps(bounds_[b]) &&
          owners_[i] != owners_[b] && !Ignored(i, b))
        pushPair(i, b);
}

void PhysicsWorld::Step() {
  if (stepping_) {
    Log::Error("PhysicsWorld.Step: called from inside a contact callback; ignored");
    return;
  }
  stepping_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{stepping_};
  Compact();
  PrepareEntries();
  CollectCandidatePairs();
  CollectStaticPairs();
  // Few pairs per collider: sorting them is cheap and gives the creation order.
  std::sort(pairs_.begin(), pairs_.end());

  // Keep the candidate pairs that truly overlap (still sorted by entry, that is by creation).
  size_t found = 0;
  for (uint64_t p : pairs_) {
    uint32_t i = static_cast<uint32_t>(p >> 32), j = static_cast<uint32_t>(p & 0xFFFFFFFFu);
    if (geometry::Overlap(ShapeOf(i), ShapeOf(j))) pairs_[found++] = p;
  }
  pairs_.resize(found);

  // Merge last step's contacts with this step's pairs. A lasting pair keeps its contact record
  // (and handles); new pairs get new ones.
  std::vector<Contact> previous;
  previous.swap(contacts_);
  contacts_.reserve(found + previous.size());  // no reallocation below: events point into it
  std::vector<Event> events;
  events.reserve(found + previous.size() / 4 + 4);
  auto makeContact = [&](uint64_t p) -> Contact* {
    Collider2D* a = entries_[p >> 32].collider;
    Collider2D* b = entries_[p & 0xFFFFFFFFu].collider;
    contacts_.push_back({a->creationIndex(), b->creationIndex(), a->registration(), b->registration(),
                         Ref<Collider2D>(a), Ref<Collider2D>(b), Ref<GameObject>(a->gameObject()),
                         Ref<GameObject>(b->gameObject())});
    return &contacts_.back();
  };
  size_t po = 0, pn = 0;
  while (po < previous.size() || pn < found) {
    std::pair<uint64_t, uint64_t> oldKey{UINT64_MAX, UINT64_MAX}, newKey{UINT64_MAX, UINT64_MAX};
    if (po < previous.size()) oldKey = {previous[po].indexA, previous[po].indexB};
    if (pn < found) newKey = {entries_[pairs_[pn] >> 32].index, entries_[pairs_[pn] & 0xFFFFFFFFu].index};
    if (oldKey < newKey) {
      // Not found this step: over, unless both sides rest (then nothing was tested: it lasts).
      Contact& o = previous[po++];
      if (ContactStillRegistered(o) && o.a.get()->inStaticIndex_ && o.b.get()->inStaticIndex_ &&
          resting_[o.a.get()->entrySlot_] && resting_[o.b.get()->entrySlot_]) {
        contacts_.push_back(std::move(o));
        events.push_back({EventKind::Stay, &contacts_.back()});
      } else {
        events.push_back({EventKind::End, &o});
      }
    } else if (newKey < oldKey) {
      events.push_back({EventKind::Begin, makeContact(pairs_[pn++])});
    } else {
      // The same pair both times: a stay, unless a side was switched off and on in between.
      Contact& o = previous[po++];
      if (ContactStillRegistered(o)) {
        contacts_.push_back(std::move(o));
        events.push_back({EventKind::Stay, &contacts_.back()});
      } else {
        events.push_back({EventKind::End, &o});
        events.push_back({EventKind::Begin, makeContact(pairs_[pn])});
      }
      ++pn;
    }
  }

  std::vector<Ref<Component>> scratch;
  for (const Event& ev : events) {
    // A collider switched off or removed by an earlier callback of this step gets no further
    // begin or stay in it (its end comes at the next step): one touch, one reaction.
    if (ev.kind == EventKind::End && !ev.contact->begun) continue;
    if (ev.kind != EventKind::End && !ContactStillRegistered(*ev.contact)) {
      ev.contact->begun = false;
      continue;
    }
    Deliver(ev.kind, ev.contact->objectA, ev.contact->b, scratch);
    Deliver(ev.kind, ev.contact->objectB, ev.contact->a, scratch);
  }
}

void PhysicsWorld::Deliver(EventKind kind, const Ref<GameObject>& self, const Ref<Collider2D>& other,
                           std::vector<Ref<Component>>& scratch) {
  GameObject* obj = self.get();
  if (!obj) return;
  // An object holding nothing but the host's colliders has nobody to tell.
  if (std::all_of(obj->components().begin(), obj->components().end(), [](const std::unique_ptr<Component>& c) {
        const Component& component = *c;  // clang warns of typeid on an expression with effects
        const std::type_info& t = typeid(component);
        return t == typeid(CircleCollider2D) || t == typeid(BoxCollider2D) || t == typeid(PolygonCollider2D) ||
               t == typeid(EdgeCollider2D);
      }))
    return;
  scratch.clear();
  for (auto& c : obj->components()) scratch.emplace_back(c.get());
  for (auto& r : scratch) {
    Component* comp = r.get();
    if (!comp) continue;
    Collider2D* o = other.get();
    switch (kind) {
      case EventKind::Begin:
        comp->OnContactBegin(o);
        break;
      case EventKind::Stay:
        comp->OnContactStay(o);
        break;
      case EventKind::End:
        comp->OnContactEnd(o);
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

// The moving colliders one by one as they are now; the static ones through their grid, cell by
// cell along the ray until no later cell can hold a closer hit. The closest hit wins, ties going
// to the collider created first, whatever order they are met in.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit2D best;
  Vec2 dir = UnitDirection(direction);
  if (dir.SqrLength() == 0.0f || !IsFinite(origin) || std::isnan(distance)) return best;
  Compact();
  EnsureQueryIndex();
  const float maxDistance = std::clamp(distance, 0.0f, Physics2D::kMaxRayDistance);
  // A hit at exactly the best distance still wins for an older collider: look a hair further.
  auto limitFor = [&](const Collider2D* c) {
    if (!best.collider) return maxDistance;
    if (c->creationIndex() > best.collider->creationIndex()) return best.distance;
    return std::min(maxDistance, best.distance * (1.0f + 1e-5f) + 1e-6f);
  };
  auto consider = [&](Collider2D* c, const Aabb& box, const geometry::Shape& shape) {
    float limit = limitFor(c);
    if (!geometry::RayAabb(origin, dir, limit, box)) return;
    auto h = geometry::Raycast(shape, origin, dir, limit);
    if (!h) return;
    if (best.collider && !(h->distance < best.distance ||
                           (h->distance == best.distance && c->creationIndex() < best.collider->creationIndex())))
      return;
    best.collider = c;
    best.point = h->point;
    best.normal = h->normal;
    best.distance = h->distance;
  };

  for (Collider2D* c : rayMovers_) {
    if (!InMask(c, mask)) continue;
    geometry::Affine2 m = c->WorldMatrix();
    if (!m.IsFinite()) continue;
    Aabb box = c->QuickBounds(m);
    if (!geometry::RayAabb(origin, dir, limitFor(c), box)) continue;
    c->BuildShape(m, queryShape_);
    consider(c, box, queryShape_);
  }

  const uint32_t stamp = NextStaticStamp();
  auto considerStatic = [&](uint32_t s) {
    if (staticStamps_[s] == stamp) return;
    staticStamps_[s] = stamp;
    const StaticItem& item = statics_[s];
    if (InMask(item.collider, mask)) consider(item.collider, item.box, item.shape);
  };
  const StaticGrid& g = staticGrid_;
  for (uint32_t s : g.big) considerStatic(s);
  if (g.width > 0) {
    // Clip the ray to the grid, then walk its cells in order (Amanatides and Woo).
    const double o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
    const double lo[2] = {static_cast<double>(g.x0) * g.cell, static_cast<double>(g.y0) * g.cell};
    const double hi[2] = {static_cast<double>(g.x0 + g.width) * g.cell, static_cast<double>(g.y0 + g.height) * g.cell};
    double t0 = 0.0, t1 = maxDistance;
    bool crosses = true;
    for (int k = 0; k < 2 && crosses; ++k) {
      if (d[k] == 0.0) {
        crosses = o[k] >= lo[k] && o[k] <= hi[k];
        continue;
      }
      double a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      crosses = t0 <= t1;
    }
    if (crosses) {
      int64_t cell[2];
      int step[2];
      double tMax[2], tDelta[2];
      const int64_t first[2] = {g.x0, g.y0}, count[2] = {g.width, g.height};
      for (int k = 0; k < 2; ++k) {
        cell[k] = std::clamp(CellCoord(o[k] + d[k] * t0, g.inverse), first[k], first[k] + count[k] - 1);
        step[k] = d[k] > 0.0 ? 1 : (d[k] < 0.0 ? -1 : 0);
        if (step[k] == 0) {
          tMax[k] = tDelta[k] = std::numeric_limits<double>::infinity();
        } else {
          double edge = static_cast<double>(cell[k] + (step[k] > 0 ? 1 : 0)) * g.cell;
          tMax[k] = (edge - o[k]) / d[k];
          tDelta[k] = g.cell / std::fabs(d[k]);
        }
      }
      const double slack = 1e-3 * g.cell;
      while (true) {
        size_t c = static_cast<size_t>((cell[1] - g.y0) * g.width + (cell[0] - g.x0));
        for (uint32_t k = g.start[c]; k < g.start[c + 1]; ++k) considerStatic(g.members[k]);
        int axis = tMax[0] < tMax[1] ? 0 : 1;
        double next = tMax[axis];
        if (next > t1 || (best.collider && next > static_cast<double>(best.distance) + slack)) break;
        cell[axis] += step[axis];
        tMax[axis] += tDelta[axis];
        if (cell[axis] < first[axis] || cell[axis] >= first[axis] + count[axis]) break;
      }
    }
  }
  if (best.collider) best.fraction = maxDistance > 0.0f ? std::clamp(best.distance / maxDistance, 0.0f, 1.0f) : 0.0f;
  return best;
}

template <class Fn>
void PhysicsWorld::ForEachQueryable(LayerMask mask, const Aabb& region, Fn&& fn) {
  Compact();
  for (size_t k = 0; k < entries_.size(); ++k) {
    Collider2D* c = entries_[k].collider;
    if (!c || !InMask(c, mask)) continue;
    geometry::Affine2 m = c->WorldMatrix();
    if (!m.IsFinite() || !c->QuickBounds(m).Overlaps(region)) continue;
    c->BuildShape(m, queryShape_);
    if (!fn(c, queryShape_)) return;
  }
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) {
  std::vector<Collider2D*> out;
  if (!IsFinite(point)) return out;
  ForEachQueryable(mask, Aabb{point, point}, [&](Collider2D* c, const geometry::Shape& s) {
    if (geometry::ContainsPoint(s, point)) out.push_back(c);
    return true;
  });
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
  Collider2D* found = nullptr;
  if (!IsFinite(point)) return found;
  ForEachQueryable(mask, Aabb{point, point}, [&](Collider2D* c, const geometry::Shape& s) {
    if (geometry::ContainsPoint(s, point)) found = c;
    return found == nullptr;
  });
  return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  std::vector<Collider2D*> out;
  geometry::Shape probe = geometry::Shape::MakeCircle(center, radius);
  if (probe.kind == geometry::ShapeKind::None) return out;
  ForEachQueryable(mask, geometry::Bounds(probe), [&](Collider2D* c, const geometry::Shape& s) {
    if (geometry::Overlap(probe, s)) out.push_back(c);
    return true;
  });
  return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  Collider2D* found = nullptr;
  geometry::Shape probe = geometry::Shape::MakeCircle(center, radius);
  if (probe.kind == geometry::ShapeKind::None) return found;
  ForEachQueryable(mask, geometry::Bounds(probe), [&](Collider2D* c, const geometry::Shape& s) {
    if (geometry::Overlap(probe, s)) found = c;
    return found == nullptr;
  });
  return found;
}

}  // namespace platform
