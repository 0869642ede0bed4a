#pragma once
// The world's collider registry: answers collision queries and reports contacts at every
// collision step. There is no collision response: objects move only by their transforms.
#include <cstdint>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

class World;
class Collider2D;
class Component;
class GameObject;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The collision step, run by World inside each fixed step (never at time scale 0). Finds
  /// every overlapping pair of registered colliders on different objects (solid and trigger
  /// alike, shapes as the transforms are now) and then calls, on every component of both
  /// objects (disabled ones too), OnContactBegin on the first step a pair overlaps,
  /// OnContactStay on every later step, and OnContactEnd on the first step it no longer does.
  /// A pair whose collider was disabled or removed since the last step gets only an end, to
  /// the components still alive; `other` is then nullptr if that collider is gone. Calls run
  /// pair by pair in collider creation order (for each pair: the earlier collider's
  /// components, then the later one's; an end before a new begin of the same pair). Changes
  /// made by the callbacks (moves, new, disabled or destroyed colliders) count from the next
  /// step.
  void Step();

  /// Called by Collider2D::OnEnable / OnDisable.
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);

  /// See Physics2D for the rules of the queries.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
  Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);

  /// Whether the pair overlapped at the last step and both are still registered as they were.
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  /// Registered colliders (enabled, on active objects).
  size_t colliderCount() const;
  /// Touching pairs found at the last step.
  size_t contactCount() const { return contacts_.size(); }

 private:
  struct Entry {
    Collider2D* collider;  // null once unregistered (compacted away later)
    uint64_t index;        // creation index, the sort key
  };
  struct Contact {
    uint64_t indexA, indexB;  // creation indices, A < B
    uint64_t registrationA, registrationB;
    Ref<Collider2D> a, b;
    Ref<GameObject> objectA, objectB;
    /// False when its begin was held back (a side was switched off earlier in that step):
    /// then it ends silently too.
    bool begun = true;
  };
  enum class EventKind { End, Begin, Stay };
  struct Event {
    EventKind kind;
    Contact* contact;
  };
  struct CellSlot {
    uint64_t key;
    uint32_t cell;
    uint32_t stamp;  // the slot is in use for this step when it equals tableStamp_
  };
  struct CellMember {
    Aabb box;
    const GameObject* owner;
    uint32_t entry;
  };
  struct CellRange {
    int64_t x0, y0, x1, y1;
  };

  void Compact();
  bool ContactStillRegistered(const Contact& c) const;
  void PrepareEntries();
  const geometry::Shape& ShapeOf(uint32_t entry);
  void CollectCandidatePairs();
  uint32_t CellId(uint64_t key);
  void Deliver(EventKind kind, const Ref<GameObject>& self, const Ref<Collider2D>& other,
               std::vector<Ref<Component>>& scratch);
  template <class Fn>
  void ForEachQueryable(LayerMask mask, const Aabb& region, Fn&& fn);

  [[maybe_unused]] World& world_;
  std::vector<Entry> entries_;  // sorted by creation index
  bool needsCompaction_ = false;
  bool stepping_ = false;
  std::vector<Contact> contacts_;  // sorted by (indexA, indexB)

  // Per-step scratch, kept to reuse memory.
  std::vector<geometry::Affine2> matrices_;
  std::vector<Aabb> bounds_;
  std::vector<const GameObject*> owners_;
  std::vector<geometry::Shape> shapes_;
  std::vector<uint8_t> shapeBuilt_;
  std::vector<float> sizes_;
  std::vector<CellRange> ranges_;  // per entry
  std::vector<CellSlot> table_;    // open-addressing hash: cell key -> cell id
  uint32_t tableStamp_ = 0;
  int tableShift_ = 64;                  // 64 - log2(table size)
  std::vector<uint64_t> cellKeys_;       // per cell id
  std::vector<uint32_t> itemCell_;       // cell ids of every entry's cells, entry by entry
  std::vector<uint32_t> itemBegin_;      // per entry: its first item
  std::vector<uint32_t> cellStart_;      // per cell id: its first member
  std::vector<CellMember> cellMembers_;  // grouped by cell, ascending entries within a cell
  std::vector<uint32_t> cursor_;         // fill positions of the counting sort
  std::vector<uint32_t> big_;
  std::vector<uint8_t> bigFlags_;
  std::vector<uint64_t> pairs_;  // (entry i << 32) | entry j, i < j, ascending
  geometry::Shape queryShape_;
};

}  // namespace platform
