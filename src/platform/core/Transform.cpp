/*
 * Works out world values by walking the parent links up to the root, and turns world values back
 * into local ones for the setters. Nothing is cached, so moving a parent moves its children with
 * no further work. The world setters write the local fields and then call CheckFinite. SetParent
 * keeps parent_ and the parent's children_ in step before it notifies the owner.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/GameObject.h"

namespace platform {

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_->lifeToken(); }

// Scale comes before rotation at each level, as in TransformPoint; positions are left out because
// v is a direction.
Vec2 Transform::TransformVector(Vec2 v) const {
  const Transform* t = this;
  while (t) {
    v = Vec2::Rotate(Vec2::Scale(v, t->localScale), t->localRotation);
    t = t->parent_;
  }
  return v;
}

Vec2 Transform::TransformPoint(Vec2 p) const {
  const Transform* t = this;
  while (t) {
    p = Vec2::Rotate(Vec2::Scale(p, t->localScale), t->localRotation) + t->localPosition;
    t = t->parent_;
  }
  return p;
}

// Recurses to the root first, then undoes each level in reverse order: position, rotation, scale.
// With localPosition (3, 0), no rotation and scale (2, 2), a root turns world (5, 0) into (2, 0)
// and then (1, 0). An axis scaled by zero yields 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Vec2::Rotate(p - localPosition, -localRotation);
  return {localScale.x != 0 ? p.x / localScale.x : 0.0f, localScale.y != 0 ? p.y / localScale.y : 0.0f};
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec2 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
  CheckFinite("SetPosition");
}

void Transform::SetLocalPositionAxis(int axis, float value) {
  if (axis == 0)
    localPosition.x = value;
  else
    localPosition.y = value;
  CheckFinite("SetLocalPositionAxis");
}

bool Transform::LocalValuesFinite() const {
  return IsFinite(localPosition) && std::isfinite(localRotation) && IsFinite(localScale);
}

#ifndef NDEBUG
void Transform::CheckFinite(const char* where) const {
  if (LocalValuesFinite()) return;
  // A plain print, not the log: the process is about to stop and nothing else may run first.
  std::fprintf(stderr,
               "Non-finite transform on object '%s' (%s): localPosition (%g, %g), localRotation %g, "
               "localScale (%g, %g)\n",
               owner_ ? owner_->Path().c_str() : "?", where, static_cast<double>(localPosition.x),
               static_cast<double>(localPosition.y), static_cast<double>(localRotation),
               static_cast<double>(localScale.x), static_cast<double>(localScale.y));
  std::fflush(stderr);
  std::abort();
}
#endif

// The sum is not wrapped: a 270 degree child of a 180 degree parent reports 450.
float Transform::rotation() const {
  float r = 0.0f;
  for (const Transform* t = this; t; t = t->parent_) r += t->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
  CheckFinite("SetRotation");
}

Vec2 Transform::lossyScale() const {
  Vec2 s{1, 1};
  for (const Transform* t = this; t; t = t->parent_) s = Vec2::Scale(s, t->localScale);
  return s;
}

Vec2 Transform::right() const { return TransformVector({1, 0}).Normalized(); }
Vec2 Transform::up() const { return TransformVector({0, 1}).Normalized(); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values are read before the links change, because afterwards they would be worked out
  // through the new parent. wasActive is likewise the state before the move.
  Vec2 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // Divides the old world scale by the new parent's, so 6 under a parent of 2 becomes 3. Where
    // the parent's scale is zero, the old world scale is stored undivided.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    CheckFinite("SetParent");
  }
  owner_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// A failed search below one match goes on to the next sibling of that name, so with two children
// called a, a/b is found even if only the second has a b.
Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name == head) {
      if (slash == std::string::npos) return c;
      if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Removal comes before the clamp, so index is the final place: in A, B, C, moving A to 2 leaves
  // B, C and then gives B, C, A.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace platform
