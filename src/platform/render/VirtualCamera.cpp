/*
 * Computes the view a virtual camera asks for and stamps its priority changes. While enabled it is
 * registered with the world's camera system. State reads the transforms afresh at each call and
 * stores nothing: it tries the group, then a single target, then the camera's own position.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraSystem.h"

namespace platform {
namespace {
// Process-wide counters: only their order matters, and they never repeat.
uint64_t gStampCounter = 0;
uint64_t gCreationCounter = 0;
}  // namespace

uint64_t VirtualCamera::NextStamp() { return ++gStampCounter; }

VirtualCamera::VirtualCamera() : creationOrder_(++gCreationCounter) {}

void VirtualCamera::SetPriority(int value) {
  // A direct write of the field the camera system has not seen yet is a change too.
  bool unseenWrite = prioritySeen_ && seenPriority_ != priority;
  // If 10 was last seen, a direct write of 20 followed by SetPriority(20) still earns a stamp,
  // although the value equals the field.
  if (value != priority || unseenWrite) priorityStamp_ = NextStamp();
  priority = value;
  seenPriority_ = value;
  prioritySeen_ = true;
}

void VirtualCamera::SetGroup(Ref<Transform> a, Ref<Transform> b, float padding) {
  groupA_ = std::move(a);
  groupB_ = std::move(b);
  // Negative, infinite or NaN padding becomes 0.
  groupPadding_ = std::isfinite(padding) ? std::max(padding, 0.0f) : 0.0f;
  hasGroup_ = true;
}

void VirtualCamera::ClearGroup() {
  groupA_.reset();
  groupB_.reset();
  hasGroup_ = false;
}

Vec2 VirtualCamera::ShakeOffset() const {
  Transform* parent = transform()->parent();
  return parent ? parent->position() : Vec2{};
}

CameraState VirtualCamera::State() const {
  float lens = std::isfinite(orthographicSize) && orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  CameraState s{transform()->position(), lens};
  Transform* a = hasGroup_ ? groupA_.get() : nullptr;
  Transform* b = hasGroup_ ? groupB_.get() : nullptr;
  if (a && b) {
    Vec2 pa = a->position(), pb = b->position();
    float halfW = std::fabs(pa.x - pb.x) * 0.5f + groupPadding_;
    float halfH = std::fabs(pa.y - pb.y) * 0.5f + groupPadding_;
    s.position = (pa + pb) * 0.5f + ShakeOffset();
    // Dividing by the aspect turns half a width into half a height: on a 9:16 canvas a halfW of
    // 4.5 needs a size of 8.
    s.orthographicSize = std::max({lens, halfH, halfW / Camera::kAspect});
  } else if (Transform* target = a ? a : b ? b : follow.get()) {
    // The offset belongs to `follow`, so a lone group target gets it only when it is the same
    // object.
    Vec2 aim = target->position() + (target == follow.get() ? followOffset : Vec2{}) + ShakeOffset();
    float weight = std::isfinite(followWeight) ? std::clamp(followWeight, 0.0f, 1.0f) : 1.0f;
    s.position = Vec2::Lerp(s.position, aim, weight);
  }
  // A NaN or infinite position falls back to the origin.
  if (!IsFinite(s.position)) s.position = {};
  if (!std::isfinite(s.orthographicSize)) s.orthographicSize = lens;
  return s;
}

void VirtualCamera::OnEnable() { world().cameras().Register(this); }
void VirtualCamera::OnDisable() { world().cameras().Unregister(this); }

}  // namespace platform
