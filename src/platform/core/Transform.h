#pragma once
// Position, rotation (degrees about z) and scale of an object, relative to its parent, and the
// ordered list of its children.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
struct LifeToken;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  /// The owner object's token, so that a Ref<Transform> tests false once the object is removed.
  const std::shared_ptr<LifeToken>& lifeToken() const;

  /// Relative to the parent (world units, degrees, factors).
  Vec2 localPosition;
  float localRotation = 0.0f;
  Vec2 localScale{1.0f, 1.0f};

  /// World position.
  Vec2 position() const;
  void SetPosition(Vec2 world);
  /// World rotation in degrees (sum of the chain's local rotations).
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// World scale (product of the chain's local scales; exact for unrotated or uniform chains).
  Vec2 lossyScale() const;
  void SetLocalPositionAxis(int axis, float value);

  /// Debug builds (NDEBUG not defined): aborts, naming the object and `where`, when the local
  /// position, rotation or scale holds a NaN or an infinity. The setters call it after every
  /// write; the world sweeps every object after each frame phase to catch direct field writes.
  /// Release builds: does nothing.
#ifdef NDEBUG
  void CheckFinite(const char*) const {}
#else
  void CheckFinite(const char* where) const;
#endif
  /// True when the local position, rotation and scale are all finite.
  bool LocalValuesFinite() const;

  /// Local point to world and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  /// Local direction (rotation and scale, no translation) to world.
  Vec2 TransformVector(Vec2 local) const;
  /// Unit vectors of the object's x and y axes in the world.
  Vec2 right() const;
  Vec2 up() const;
  void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }

  Transform* parent() const { return parent_; }
  /// Re-parent; with `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child by index (nullptr when out of range).
  Transform* GetChild(int index) const;
  /// Direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  /// Position among the parent's children (0 for a root).
  int GetSiblingIndex() const;
  /// Move to `index` among the parent's children (clamped to the list; nothing for a root).
  void SetSiblingIndex(int index);
  /// Move to the end of the parent's children (drawn and visited last among its siblings).
  void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
  const std::vector<Transform*>& children() const { return children_; }
  /// The topmost ancestor (itself for a root).
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace platform
