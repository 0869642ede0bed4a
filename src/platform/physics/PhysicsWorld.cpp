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

int64_t CellCoord(float v, double inverseCell) {
  double c = std::floor(static_cast<double>(v) * inverseCell);
  return static_cast<int64_t>(std::clamp(c, -kMaxCellCoord, kMaxCellCoord));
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
  auto it = std::lower_bound(entries_.begin(), entries_.end(), index,
                             [](const Entry& e, uint64_t i) { return e.index < i; });
  if (it != entries_.end() && it->index == index) it->collider = c;
  else entries_.insert(it, {c, index});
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
  for (size_t i = 0; i < n; ++i) {
    Collider2D* c = entries_[i].collider;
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

void PhysicsWorld::CollectCandidatePairs() {
  const uint32_t n = static_cast<uint32_t>(entries_.size());
  pairs_.clear();
  cells_.clear();
  big_.clear();
  sizes_.clear();
  for (uint32_t i = 0; i < n; ++i)
    if (bounds_[i].Valid())
      sizes_.push_back(std::max(bounds_[i].max.x - bounds_[i].min.x, bounds_[i].max.y - bounds_[i].min.y));
  if (sizes_.size() < 2) return;
  // Cells about twice the median collider size: a typical collider covers 1 to 4 cells and
  // a few large ones do not inflate the grid for everyone.
  auto mid = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
  std::nth_element(sizes_.begin(), mid, sizes_.end());
  double cell = 2.0 * static_cast<double>(*mid);
  if (!(cell > 1e-6) || !std::isfinite(cell)) cell = 1.0;
  const double inv = 1.0 / cell;

  bigFlags_.assign(n, 0);
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = bounds_[i];
    if (!b.Valid()) continue;
    int64_t x0 = CellCoord(b.min.x, inv), x1 = CellCoord(b.max.x, inv);
    int64_t y0 = CellCoord(b.min.y, inv), y1 = CellCoord(b.max.y, inv);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerCollider) {
      big_.push_back(i);
      bigFlags_[i] = 1;
      continue;
    }
    for (int64_t x = x0; x <= x1; ++x)
      for (int64_t y = y0; y <= y1; ++y) cells_.push_back({CellKey(x, y), i});
  }
  std::sort(cells_.begin(), cells_.end(),
            [](const CellItem& a, const CellItem& b) { return a.cell != b.cell ? a.cell < b.cell : a.entry < b.entry; });

  auto consider = [&](uint32_t i, uint32_t j) {
    if (!bounds_[i].Overlaps(bounds_[j])) return false;
    if (entries_[i].collider->gameObject() == entries_[j].collider->gameObject()) return false;
    return true;
  };
  for (size_t s = 0; s < cells_.size();) {
    size_t e = s + 1;
    while (e < cells_.size() && cells_[e].cell == cells_[s].cell) ++e;
    for (size_t a = s; a < e; ++a) {
      for (size_t b = a + 1; b < e; ++b) {
        uint32_t i = cells_[a].entry, j = cells_[b].entry;
        if (!consider(i, j)) continue;
        // Report a pair once: in the cell holding the low corner of the boxes' overlap.
        float ox = std::max(bounds_[i].min.x, bounds_[j].min.x);
        float oy = std::max(bounds_[i].min.y, bounds_[j].min.y);
        if (CellKey(CellCoord(ox, inv), CellCoord(oy, inv)) != cells_[s].cell) continue;
        pairs_.push_back((static_cast<uint64_t>(i) << 32) | j);
      }
    }
    s = e;
  }
  for (uint32_t b : big_) {
    for (uint32_t i = 0; i < n; ++i) {
      if (i == b || !bounds_[i].Valid() || (bigFlags_[i] && i < b)) continue;
      if (!consider(i, b)) continue;
      uint32_t lo = std::min(i, b), hi = std::max(i, b);
      pairs_.push_back((static_cast<uint64_t>(lo) << 32) | hi);
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
}

void PhysicsWorld::Step() {
  if (stepping_) {
    Log::Error("PhysicsWorld.Step: called from inside a contact callback; ignored");
    return;
  }
  stepping_ = true;
  Compact();
  PrepareEntries();
  CollectCandidatePairs();

  std::vector<Contact> previous;
  previous.swap(contacts_);
  contacts_.reserve(previous.size() + 8);
  for (uint64_t p : pairs_) {
    uint32_t i = static_cast<uint32_t>(p >> 32), j = static_cast<uint32_t>(p & 0xFFFFFFFFu);
    if (!geometry::Overlap(ShapeOf(i), ShapeOf(j))) continue;
    Collider2D* a = entries_[i].collider;
    Collider2D* b = entries_[j].collider;
    contacts_.push_back({a->creationIndex(), b->creationIndex(), a->registration(), b->registration(), Ref<Collider2D>(a),
                         Ref<Collider2D>(b), Ref<GameObject>(a->gameObject()), Ref<GameObject>(b->gameObject())});
  }

  // Merge last step's pairs with this step's, both sorted by creation indices.
  std::vector<Event> events;
  events.reserve(contacts_.size() + previous.size() / 4 + 4);
  size_t po = 0, pn = 0;
  while (po < previous.size() || pn < contacts_.size()) {
    const Contact* o = po < previous.size() ? &previous[po] : nullptr;
    const Contact* c = pn < contacts_.size() ? &contacts_[pn] : nullptr;
    bool takeOld = o && (!c || std::pair{o->indexA, o->indexB} < std::pair{c->indexA, c->indexB});
    bool takeNew = c && (!o || std::pair{c->indexA, c->indexB} < std::pair{o->indexA, o->indexB});
    if (takeOld) {
      events.push_back({EventKind::End, o});
      ++po;
    } else if (takeNew) {
      events.push_back({EventKind::Begin, c});
      ++pn;
    } else {
      // The same pair both times: a stay, unless a side was switched off and on in between.
      if (o->registrationA == c->registrationA && o->registrationB == c->registrationB) {
        events.push_back({EventKind::Stay, c});
      } else {
        events.push_back({EventKind::End, o});
        events.push_back({EventKind::Begin, c});
      }
      ++po;
      ++pn;
    }
  }

  std::vector<Ref<Component>> scratch;
  for (const Event& ev : events) {
    Deliver(ev.kind, ev.contact->objectA, ev.contact->b, scratch);
    Deliver(ev.kind, ev.contact->objectB, ev.contact->a, scratch);
  }
  stepping_ = false;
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
      case EventKind::Begin: comp->OnContactBegin(o); break;
      case EventKind::Stay: comp->OnContactStay(o); break;
      case EventKind::End: comp->OnContactEnd(o); break;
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
