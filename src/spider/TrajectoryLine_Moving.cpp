/*
 * Turns a drag into a line, an arrow and a circle placed around the spider. Update records the
 * press and pointer points and decides whether the guide shows; LateUpdate redraws from those same
 * points. Both go through Draw, where RenderLine must run before RenderCircle, because it stores
 * the uncut ends that the circle is placed from.
 */
#include "spider/TrajectoryLine_Moving.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {

using platform::Camera;
using platform::GameObject;
using platform::Input;
using platform::LineRenderer;
using platform::Vec2;

Vec2 TrajectoryLine_Moving::ClampMagnitude(Vec2 v, float maxLength) {
  const float sqr = v.SqrLength();
  // A zero vector returns here, so the division below never meets a zero length. A vector (3, 4)
  // capped at 2.5 becomes (1.5, 2).
  if (sqr <= maxLength * maxLength || sqr <= 0.0f) return v;
  return v * (maxLength / std::sqrt(sqr));
}

void TrajectoryLine_Moving::Awake() {
  AimGuide::Awake();
  if (!player) player = GameObject::FindWithTag("Spider");
}

void TrajectoryLine_Moving::Update() {
  if (!player) return;
  platform::Input& input = world().input();
  if (Input::GetMouseButtonDown(0)) {
    if (auto* animator = GetComponent<platform::Animator>()) {
      animator->Play("TrajectoryLineExplainEnd");
      // That state is the end of the demonstration: the guide follows the player from here.
      isExplaining = false;
    }
    tracking_ = true;
    pressCanvas_ = input.position();
    startMousePos = PointerWorldPoint();
  }
  if (Input::GetMouseButton(0)) {
    endMousePos = PointerWorldPoint();
    if (BeyondDeadZone(pressCanvas_, deadZonePixels)) {
      if (lr && lr->positionCount() < 2) lr->SetPositionCount(2);
      if (strelica) strelica->SetActive(true);
      Draw();
    } else {
      ResetLine();
    }
  }
  // The second test ends a tracked press that was claimed elsewhere, without waiting for a
  // button-up.
  if (Input::GetMouseButtonUp(0) || (tracking_ && !Input::GetMouseButton(0) && input.pressClaimed())) {
    tracking_ = false;
    ResetLine();
  }
  // Comes after the release branch, so a demonstration is drawn even in a frame that reset the
  // line.
  if (isExplaining) {
    if (strelica) strelica->SetActive(true);
    Draw();
  }
}

void TrajectoryLine_Moving::LateUpdate() {
  if (!player) return;
  // RenderLine gives a short line two points again, so drawing without this test would refill an
  // emptied line.
  const bool shown = lr && lr->positionCount() >= 2 && strelica && strelica->activeSelf();
  if (isExplaining || (tracking_ && shown)) Draw();
}

void TrajectoryLine_Moving::Draw() {
  RenderLine();
  StrelicaRotation();
  RenderCircle();
}

bool TrajectoryLine_Moving::Inside(Vec2 p) const {
  return !(arenaHalfExtent > 0.0f) || (std::fabs(p.x) <= arenaHalfExtent && std::fabs(p.y) <= arenaHalfExtent);
}

Vec2 TrajectoryLine_Moving::ClipToSquare(Vec2 from, Vec2 to, float half) {
  const Vec2 d = to - from;
  // t only shrinks, so the nearer side wins. From (0, 0) to (8, 4) with half 5, x cuts t to 0.625
  // and the result is (5, 2.5).
  float t = 1.0f;
  auto limit = [&](float start, float delta) {
    if (delta > 0.0f && start + delta * t > half) t = std::max(0.0f, (half - start) / delta);
    if (delta < 0.0f && start + delta * t < -half) t = std::max(0.0f, (-half - start) / delta);
  };
  limit(from.x, d.x);
  limit(from.y, d.y);
  return from + d * t;
}

void TrajectoryLine_Moving::RenderLine() {
  if (!lr || !player) return;
  const Vec2 spider = player->transform().position();
  const Vec2 aim = startMousePos - endMousePos;
  uncutBack_ = spider - ClampMagnitude(aim, kBackLength);
  uncutFront_ = spider + ClampMagnitude(aim * kFrontFactor, kFrontLength);
  const bool clip = arenaHalfExtent > 0.0f;
  const Vec2 back = clip ? ClipToSquare(spider, uncutBack_, arenaHalfExtent) : uncutBack_;
  const Vec2 front = clip ? ClipToSquare(spider, uncutFront_, arenaHalfExtent) : uncutFront_;
  if (lr->positionCount() < 2) lr->SetPositionCount(2);
  lr->SetPosition(0, back);
  lr->SetPosition(1, front);
  if (strelica) strelica->transform().SetPosition(front);
}

void TrajectoryLine_Moving::RenderCircle() {
  if (!lr || !trajectoryCircle || lr->positionCount() < 2) return;
  // With the spider at the origin and an aim of (4, 0), the ends are (-1.7, 0) and (3, 0), so the
  // circle goes to (5.35, 0).
  const Vec2 p = uncutFront_ + (uncutFront_ - uncutBack_) / 2.0f;
  const bool inside = Inside(p);
  trajectoryCircle->SetActive(inside);
  if (inside) trajectoryCircle->transform().SetPosition(p);
}

void TrajectoryLine_Moving::StrelicaRotation() {
  if (!strelica) return;
  const Vec2 aim = startMousePos - endMousePos;
  // An aim of (0, 1) gives 90 - 90 = 0, the arrow's upright position.
  strelica->transform().SetRotation(std::atan2(aim.y, aim.x) * platform::kRad2Deg - 90.0f);
}

}  // namespace game
