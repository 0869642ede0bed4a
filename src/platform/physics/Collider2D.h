#pragma once
// Base of the 2D colliders. A collider describes a shape in its object's local space; the
// world shape follows the object's transform (position, rotation, scale, parents) at every
// query and every collision step. There is no collision response: colliders only answer
// queries and report contacts (see PhysicsWorld).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Geometry.h"

namespace platform {

class PhysicsWorld;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// Triggers and solid colliders behave alike here (no response); the flag is for game code.
  bool isTrigger = false;
  /// Shift of the shape in the object's local space (local units, before scale and rotation).
  Vec2 offset;
  /// A promise that the collider stays where it is (arena walls): it is indexed once and tested
  /// only against colliders that move. It may still be moved, reshaped or switched off: the
  /// collision step notices and re-indexes it, so contacts stay exact; ray casts use the index,
  /// so until that step they still see it where it was. Read at registration and at every
  /// collision step.
  bool isStatic = false;

  /// The object's layer (0..31) and tag.
  int layer() const;
  const std::string& tag() const;

  /// World axis-aligned bounds of the shape as it is now. A collider with no shape gives an
  /// empty box at the object's position.
  Aabb Bounds() const;
  /// Whether a world point lies inside the filled shape now (edge chains contain nothing).
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Whether the two colliders were touching at the last collision step.
  bool IsTouching(const Collider2D* other) const;
  /// The world shape as it is now.
  geometry::Shape WorldShape() const;

  /// Registers with the world's PhysicsWorld. Subclasses overriding it must call it.
  void OnEnable() override;
  /// Unregisters; its contacts end at the next collision step. Subclasses must call it.
  void OnDisable() override;

  /// Creation order of colliders (contact and query order follow it).
  uint64_t creationIndex() const { return creationIndex_; }
  /// Non-zero while registered; a fresh value at every registration.
  uint64_t registration() const { return registration_; }

  // Used by PhysicsWorld: the object's local-to-world map, a cheap bounding box that contains
  // the world shape, and the world shape itself, given that map.
  geometry::Affine2 WorldMatrix() const;
  virtual Aabb QuickBounds(const geometry::Affine2& toWorld) const = 0;
  virtual void BuildShape(const geometry::Affine2& toWorld, geometry::Shape& out) const = 0;
  /// Everything besides the transform that decides the world shape; equal keys and an equal
  /// transform give the same shape (how the collision step tells that a static one changed).
  struct ShapeKey {
    Vec2 offset;
    Vec2 size;             // circle: (radius, 0); box: size; polygon and chain: unused
    uint64_t version = 0;  // polygon and chain: changes with every new point list
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const = 0;

 protected:
  /// Bounds of the local box `localMin`..`localMax` (offset not applied) mapped to the world.
  Aabb MapLocalBox(const geometry::Affine2& toWorld, Vec2 localMin, Vec2 localMax) const;

 private:
  friend class PhysicsWorld;
  uint64_t creationIndex_;
  uint64_t registration_ = 0;
  // Kept by PhysicsWorld: the position in its list at the last step, and for a static collider
  // what it was indexed as and whether that shape has been through a step's tests.
  uint32_t entrySlot_ = 0;
  uint32_t staticSlot_ = 0;
  bool inStaticIndex_ = false;
  bool staticTested_ = false;
  geometry::Affine2 staticMatrix_;
  ShapeKey staticKey_;
  int staticLayer_ = 0;
  uint32_t staticGroup_ = 0;
  // The object's own rotation as last seen, with its cosine and sine: most objects do not
  // turn between queries, so this saves the trigonometry.
  mutable float seenRotation_ = 0.0f;
  mutable float seenCos_ = 1.0f;
  mutable float seenSin_ = 0.0f;
  PhysicsWorld* registeredIn_ = nullptr;
};

}  // namespace platform
