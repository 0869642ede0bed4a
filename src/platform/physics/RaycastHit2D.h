#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Transform;

/// The result of a ray cast. `collider` is null on a miss. Read it at once: the pointer is
/// valid until this frame's removal step (keep a Ref<Collider2D> to hold on to it).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  /// World point where the ray met the shape (the origin for a start inside).
  Vec2 point;
  /// Unit surface normal facing against the ray (-direction for a start inside).
  Vec2 normal;
  /// World units from the origin.
  float distance = 0.0f;
  /// distance ÷ query distance (0..1).
  float fraction = 0.0f;

  GameObject* gameObject() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
