/*
 * Plays the arrival with tweens on two transforms: travel and spin on the graphic, the drop on its
 * first child. StartMoving clears both, starts them together and leaves the settling motion to the
 * travel's completion callback.
 */
#include "flow/MoveAndAnimateChrome.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
constexpr int kDropId = 1001;
constexpr int kTurnId = 1002;
}  // namespace

void MoveAndAnimateChrome::Awake() {
  if (transform()->childCount() > 0) graph = transform()->GetChild(0)->gameObject();
}

void MoveAndAnimateChrome::Start() { StartMoving({0.0f, 0.0f}); }

void MoveAndAnimateChrome::AnimateGraph() {
  using platform::Tweens;
  if (graph) {
    // By default the drop lasts 0.3 s and the travel 0.25 s, so the figure can still be falling on
    // arrival.
    Tweens::LocalMove(&graph->transform(), {0.0f, graphPositionOffset}, 0.3f)->SetId(kDropId);
  }
  // Speed-based, so the third argument is degrees per second: 360 / 425 is about 0.85 s.
  Tweens::LocalRotate(transform(), -360.0f, startRotationSpeed, platform::RotateMode::FastBeyond360)
      ->SetSpeedBased()
      .SetEase(platform::Ease::Linear)
      .SetId(kTurnId);
}

void MoveAndAnimateChrome::StartMoving(platform::Vec2 snapPos) {
  using platform::Tweens;
  platform::TweenManager& tweens = world().tweens();
  // Must come before AnimateGraph, or it would kill the new tweens too.
  tweens.Kill(transform());
  if (graph) tweens.Kill(&graph->transform());
  AnimateGraph();
  // The component may be destroyed before the travel ends, so the callback checks this handle
  // first.
  platform::Ref<MoveAndAnimateChrome> self(this);
  Tweens::LocalMove(transform(), snapPos, moveSpeed)
      ->SetEase(platform::Ease::Linear)
      .SetId("StartMovingTween")
      .OnComplete([self] {
        if (!self) return;
        // Only this graphic's drop: the id is shared with other features' tweens.
        if (self->graph) self->world().tweens().Kill(kDropId, self->graph.get());
        if (self->graph) Tweens::LocalMove(&self->graph->transform(), {0.0f, 0.0f}, 1.0f);
        Tweens::LocalRotate(self->transform(), -360.0f, 2.0f, platform::RotateMode::Add);
      });
}

}  // namespace game
