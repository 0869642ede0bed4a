#pragma once
// The world's collider registry: answers collision queries and reports contacts at every
// collision step. There is no collision response: objects move only by their transforms.
#include <array>
#include <cstdint>
#include <string>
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

  /// The collision matrix: pairs of colliders on these two layers (the same layer twice: two
  /// colliders on it) are never tested and report no contacts. A change counts from the next
  /// step, which ends the contacts of pairs it rules out. Layers outside 0..31 are ignored.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  /// The same by the tags of the colliders' objects (the game's enemies share a layer with
  /// the spider but never need to meet each other). At most 31 tags take part.
  void IgnoreTagCollision(const std::string& tagA, const std::string& tagB, bool ignore = true);
  bool GetIgnoreTagCollision(const std::string& tagA, const std::string& tagB) const;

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

  // A static collider as indexed: its box and world shape, at the time of indexing.
  struct StaticItem {
    Collider2D* collider;
    Aabb box;
    const GameObject* owner;
    geometry::Shape shape;
  };
  struct StaticGrid {
    double cell = 1.0, inverse = 1.0;
    int64_t x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<uint32_t> start;  // per cell: its first member in `members`
    std::vector<uint32_t> members;
    std::vector<uint32_t> big;  // items spanning too many cells: tested against everything
  };

  void Compact();
  void RebuildStatics();
  void EnsureQueryIndex();
  uint32_t GroupOf(const std::string& tag) const;
  int GroupIndex(const std::string& tag);
  void SetIgnored(std::array<uint32_t, 32>& table, int a, int b, bool ignore);
  bool Ignored(uint32_t i, uint32_t j) const;
  void CollectStaticPairs();
  template <class Fn>
  void ForEachStaticCell(const Aabb& box, Fn&& fn) const;
  uint32_t NextStaticStamp();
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

  // Collision matrix.
  std::array<LayerMask, 32> layerIgnore_{};
  std::vector<std::string> matrixTags_;     // group g (1..31) is matrixTags_[g - 1]
  std::array<uint32_t, 32> groupIgnore_{};  // per group: a bit per group it never meets
  std::vector<int> layers_;                 // per entry, this step
  std::vector<uint32_t> groups_;            // per entry, this step
  std::vector<uint8_t> kinds_;              // per entry: 0, or the layer or tag that never meets itself

  // Static colliders: indexed once, re-indexed only when one changes (or joins or leaves).
  bool staticsDirty_ = false;
  bool moversDirty_ = true;
  std::vector<StaticItem> statics_;  // in creation order
  StaticGrid staticGrid_;
  std::vector<uint32_t> staticStamps_;  // per item: the query that last saw it
  uint32_t staticStamp_ = 0;
  std::vector<uint8_t> resting_;        // per entry: static and unchanged since it was tested
  std::vector<Collider2D*> rayMovers_;  // registered colliders not in the static index
};

}  // namespace platform
