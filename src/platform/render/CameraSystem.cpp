/*
 * Keeps a list of candidate cameras, picks one per step and writes the resulting view into the
 * main camera. Advance works in a fixed order: drop dead candidates, choose, start or step the
 * blend, then write. live_, blending_ and blendElapsed_ carry the state from one step to the next,
 * and view_ keeps the last result even while no camera is live.
 */
#include "platform/render/CameraSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace platform {

void CameraSystem::SetDefaultBlend(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Warning("Camera blend time " + std::to_string(seconds) + " refused: it must be 0 or more seconds");
    return;
  }
  defaultBlend = seconds;
}

void CameraSystem::Register(VirtualCamera* camera) {
  if (!camera) return;
  for (auto& c : candidates_)
    if (c.get() == camera) return;
  candidates_.emplace_back(camera);
}

void CameraSystem::Unregister(VirtualCamera* camera) {
  std::erase_if(candidates_, [camera](const Ref<VirtualCamera>& c) { return !c || c.get() == camera; });
}

std::string CameraSystem::LiveCameraName() const {
  VirtualCamera* cam = live_.get();
  return cam ? cam->gameObject()->name : std::string();
}

VirtualCamera* CameraSystem::ChooseLive() {
  VirtualCamera* best = nullptr;
  for (auto& ref : candidates_) {
    VirtualCamera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A direct write of the field counts as a change, stamped now.
    if (!c->prioritySeen_) {
      // The first sight only records the value, so the camera keeps the stamp it already had.
      c->prioritySeen_ = true;
      c->seenPriority_ = c->priority;
    } else if (c->seenPriority_ != c->priority) {
      c->seenPriority_ = c->priority;
      c->priorityStamp_ = VirtualCamera::NextStamp();
    }
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority &&
         (c->priorityStamp_ > best->priorityStamp_ ||
          (c->priorityStamp_ == best->priorityStamp_ && c->creationOrder_ < best->creationOrder_))))
      best = c;
  }
  return best;
}

void CameraSystem::Advance() {
  std::erase_if(candidates_, [](const Ref<VirtualCamera>& c) { return !c; });
  VirtualCamera* next = ChooseLive();
  if (!next) {
    live_.reset();
    hadLive_ = false;
    blending_ = false;
    return;
  }
  Camera* main = Camera::main();
  if (next != live_.get()) {
    // hadLive_ rather than live_ decides, so replacing a live camera that has since been destroyed
    // still blends.
    bool cut = !hadLive_ || defaultBlend <= 0.0f;
    if (!cut) {
      // Blend from what is on screen now; a main camera that is missing or was never driven
      // gives the last view this system wrote.
      blendFrom_ = main ? CameraState{main->transform()->position(), main->orthographicSize} : view_;
      blendElapsed_ = 0.0f;
    }
    blending_ = !cut;
    live_ = next;
  } else if (blending_) {
    float dt = world_.clock().deltaTime;
    // The frame of the change does not get here, which leaves elapsed at 0 for it; a zero delta
    // holds the blend still.
    if (std::isfinite(dt) && dt > 0.0f) blendElapsed_ += dt;
  }
  hadLive_ = true;

  CameraState target = next->State();
  if (blending_) {
    // defaultBlend is public and can drop to 0 during a blend; t = 1 then ends the blend without a
    // division by zero.
    float t = defaultBlend > 0.0f ? Clamp01(blendElapsed_ / defaultBlend) : 1.0f;
    if (t >= 1.0f) {
      blending_ = false;
      view_ = target;
    } else {
      // With a 0.5 s blend and 0.125 s elapsed, t = 0.25 and w = 0.0625 * 2.5 = 0.156.
      float w = t * t * (3.0f - 2.0f * t);
      view_.position = Vec2::Lerp(blendFrom_.position, target.position, w);
      view_.orthographicSize = Lerp(blendFrom_.orthographicSize, target.orthographicSize, w);
    }
  } else {
    view_ = target;
  }
  if (main) {
    main->transform()->SetPosition(view_.position);
    main->orthographicSize = view_.orthographicSize;
  }
}

}  // namespace platform
