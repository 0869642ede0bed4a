#pragma once
// Keeps the close view near the spider without leaving the arena behind: each late frame the
// virtual camera's own object moves to `fraction` of the way from the arena's centre to the
// target, so the view leans toward where the spider is while the far walls stay in sight.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace game {

class ZoomedCameraFollow : public platform::Component {
 public:
  platform::Ref<platform::Transform> target;
  /// 0: stays at the centre; 1: centred on the target.
  float fraction = 0.35f;
  platform::Vec2 centre;

  /// Late per-frame hook (before the cameras step of the frame).
  void LateUpdate() override {
    if (!target) return;
    transform()->SetPosition(platform::Vec2::Lerp(centre, target->position(), fraction));
  }
};

}  // namespace game
