#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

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
int64_t CellCoord(float v, double inverseCell) {
  double c = std::clamp(static_cast<double>(v) * inverseCell, -kMaxCellCoord, kMaxCellCoord);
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

void PhysicsWorld::PrepareEntries() {
  size_t n = entries_.size();
  matrices_.resize(n);
  bounds_.resize(n);
  shapes_.resize(n);
  shapeBuilt_.assign(n, 0);
  owners_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Collider2D* c = entries_[i].collider;
    owners_[i] = c->gameObject();
    bounds_[i] = {};
    matrices_[i] = c->WorldMatrix();
    if (!matrices_[i].IsFinite()) continue;
    Aabb b = c->QuickBounds(matrices_[i]);
    if (FiniteBox(b)) bounds_[i] = b;
  }
}

const geometry::Shape& PhysicsWorld::ShapeOf(uint32_t i) {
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
  cellMembers_.resize(itemCell_.size());
  for (uint32_t i = 0; i < n; ++i)
    for (uint32_t k = itemBegin_[i]; k < itemBegin_[i + 1]; ++k)
      cellMembers_[cursor_[itemCell_[k]]++] = {bounds_[i], owners_[i], i};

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
    for (uint32_t a = first; a < last; ++a) {
      const CellMember& ma = cellMembers_[a];
      for (uint32_t b = a + 1; b < last; ++b) {
        const CellMember& mb = cellMembers_[b];
        if (!ma.box.Overlaps(mb.box) || ma.owner == mb.owner) continue;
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
          owners_[i] != owners_[b])
        pushPair(i, b);
  // Few pairs per collider: sorting them is cheap and gives the creation order.
  std::sort(pairs_.begin(), pairs_.end());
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
  contacts_.reserve(found);  // no reallocation below: events point into it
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
      events.push_back({EventKind::End, &previous[po++]});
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

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit2D best;
  Vec2 dir = UnitDirection(direction);
  if (dir.SqrLength() == 0.0f || !IsFinite(origin) || std::isnan(distance)) return best;
  Compact();
  float maxDistance = std::clamp(distance, 0.0f, Physics2D::kMaxRayDistance);
  float limit = maxDistance;
  for (const Entry& e : entries_) {
    Collider2D* c = e.collider;
    if (!c || !InMask(c, mask)) continue;
    geometry::Affine2 m = c->WorldMatrix();
    if (!m.IsFinite() || !geometry::RayAabb(origin, dir, limit, c->QuickBounds(m))) continue;
    c->BuildShape(m, queryShape_);
    auto h = geometry::Raycast(queryShape_, origin, dir, limit);
    if (!h || (best.collider && h->distance >= best.distance)) continue;
    best.collider = c;
    best.point = h->point;
    best.normal = h->normal;
    best.distance = h->distance;
    limit = h->distance;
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
