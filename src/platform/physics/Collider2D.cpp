/*
 * Ties a collider to its object and to the physics world. Enabling registers it, and disabling or
 * destroying it unregisters it if it is still registered. Shape queries run through WorldShape(),
 * which composes the current matrix and hands it to the subclass's BuildShape(), so no world shape
 * is cached here.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
uint64_t gNextColliderIndex = 1;
}  // namespace

Collider2D::Collider2D() : creationIndex_(gNextColliderIndex++) {}

Collider2D::~Collider2D() {
  // Normally OnDisable has unregistered already; this covers removal paths that skip it.
  if (registeredIn_) registeredIn_->Unregister(this);
}

int Collider2D::layer() const { return gameObject()->layer; }
const std::string& Collider2D::tag() const { return gameObject()->tag; }

geometry::Affine2 Collider2D::WorldMatrix() const {
  const Transform* t = transform();
  // The cache starts at rotation 0 with cosine 1 and sine 0, so an object that never turned needs
  // no trigonometry.
  if (t->localRotation != seenRotation_) {  // also true for NaN, which then stays non-finite
    float r = t->localRotation * kDeg2Rad;
    seenRotation_ = t->localRotation;
    seenCos_ = std::cos(r);
    seenSin_ = std::sin(r);
  }
  geometry::Affine2 m = geometry::Affine2::FromParts(t->localPosition, seenCos_, seenSin_, t->localScale);
  // Each parent's map is multiplied on the left, so the object's own transform applies first and
  // the root's last.
  for (const Transform* p = t->parent(); p; p = p->parent())
    m = geometry::Affine2::Trs(p->localPosition, p->localRotation, p->localScale) * m;
  return m;
}

geometry::Shape Collider2D::WorldShape() const {
  geometry::Shape s;
  geometry::Affine2 m = WorldMatrix();
  if (m.IsFinite()) BuildShape(m, s);
  return s;
}

Aabb Collider2D::Bounds() const {
  Aabb b = geometry::Bounds(WorldShape());
  if (b.Valid()) return b;
  Vec2 p = transform()->position();
  return {p, p};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const { return geometry::ContainsPoint(WorldShape(), worldPoint); }

bool Collider2D::IsTouching(const Collider2D* other) const {
  return registeredIn_ && other && registeredIn_->IsTouching(this, other);
}

void Collider2D::OnEnable() { world().physics().Register(this); }

void Collider2D::OnDisable() {
  if (registeredIn_) registeredIn_->Unregister(this);
}

Aabb Collider2D::MapLocalBox(const geometry::Affine2& toWorld, Vec2 localMin, Vec2 localMax) const {
  Aabb b;
  b.Add(toWorld.Apply(localMin));
  b.Add(toWorld.Apply(localMax));
  // Under rotation any of the four corners can be the extreme one, so two opposite corners would
  // not be enough.
  b.Add(toWorld.Apply({localMin.x, localMax.y}));
  b.Add(toWorld.Apply({localMax.x, localMin.y}));
  return b;
}

}  // namespace platform
