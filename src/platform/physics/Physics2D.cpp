/*
 * Forwards each static query to the physics world of whichever World is current at the call,
 * keeping no state here.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// A miss leaves the collider null, so this gives null too.
GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

// Static colliders are tested with shapes cached in the world's grid, moving ones with shapes
// built during the call.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return World::Current().physics().Raycast(origin, direction, distance, mask);
}

// Stops at the first match; null for a non-finite point.
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  return World::Current().physics().OverlapPoint(point, mask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
  return World::Current().physics().OverlapPointAll(point, mask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  return World::Current().physics().OverlapCircle(center, radius, mask);
}

// Walks all registered colliders without the grid, so cost grows with their number.
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  return World::Current().physics().OverlapCircleAll(center, radius, mask);
}

}  // namespace platform
