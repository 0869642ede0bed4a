#include "spider/TrajectoryLine_Moving.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace game {

using platform::Camera;
using platform::GameObject;
using platform::Input;
using platform::LineRenderer;
using platform::Vec2;

Vec2 TrajectoryLine_Moving::ClampMagnitude(Vec2 v, float maxLength) {
  const float sqr = v.SqrLength();
  if (sqr <= maxLength * maxLength || sqr <= 0.0f) return v;
  return v * (maxLength / std::sqrt(sqr));
}

void TrajectoryLine_Moving::Awake() {
  AimGuide::Awake();
  if (!player) player = GameObject::FindWithTag("Spider");
}

void TrajectoryLine_Moving::Update() {
  if (!player) return;
  if (Input::GetMouseButtonDown(0)) {
    if (auto* animator = GetComponent<platform::Animator>()) {
      animator->Play("TrajectoryLineExplainEnd");
      // That state is the end of the demonstration: the guide follows the player from here.
      isExplaining = false;
    }
    if (lr) lr->SetPositionCount(2);
    startMousePos = PointerWorldPoint();
    if (strelica) strelica->SetActive(true);
  }
  if (Input::GetMouseButton(0)) {
    endMousePos = PointerWorldPoint();
    RenderLine();
    RenderCircle();
    StrelicaRotation();
  }
  if (Input::GetMouseButtonUp(0)) ResetLine();
  if (isExplaining) {
    if (strelica) strelica->SetActive(true);
    RenderLine();
    RenderCircle();
    StrelicaRotation();
  }
}

void TrajectoryLine_Moving::RenderLine() {
  if (!lr || !player) return;
  const Vec2 spider = player->transform().position();
  const Vec2 aim = startMousePos - endMousePos;
  const Vec2 back = spider - ClampMagnitude(aim, kBackLength);
  const Vec2 front = spider + ClampMagnitude(aim * kFrontFactor, kFrontLength);
  if (lr->positionCount() < 2) lr->SetPositionCount(2);
  lr->SetPosition(0, back);
  lr->SetPosition(1, front);
  if (strelica) strelica->transform().SetPosition(front);
}

void TrajectoryLine_Moving::RenderCircle() {
  if (!lr || !trajectoryCircle || lr->positionCount() < 2) return;
  const Vec2 p0 = lr->GetPosition(0);
  const Vec2 p1 = lr->GetPosition(1);
  trajectoryCircle->transform().SetPosition(p1 + (p1 - p0) / 2.0f);
}

void TrajectoryLine_Moving::StrelicaRotation() {
  if (!strelica) return;
  const Vec2 aim = startMousePos - endMousePos;
  strelica->transform().SetRotation(std::atan2(aim.y, aim.x) * platform::kRad2Deg - 90.0f);
}

}  // namespace game
