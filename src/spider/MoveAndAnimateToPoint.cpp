/*
 * Runs the spider's scripted flights as a set of tweens that begin and end together. StartMoving
 * clears older tweens, starts the lift and the spin, then the straight move, whose completion
 * calls Arrive. Arrive ends the endless spin, lowers the drawing, turns the spider upright and, if
 * the flag was set beforehand, switches the play parts back on. Switching them off is a separate
 * call, DisableComponents, which StartMoving does not make.
 */
#include "spider/MoveAndAnimateToPoint.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "spider/Web_Movement.h"

namespace game {

using platform::Ease;
using platform::Ref;
using platform::RotateMode;
using platform::Tweens;
using platform::Vec2;

namespace {

// Turn left until the angle, read in [0, 360), reaches 360: a full turn from an upright pose.
float TurnToUpright(float degrees) {
  // fmod keeps the sign of its input, so negatives are shifted up: -90 becomes 270 and the result
  // is 90. An angle of 0 gives 360, and a non-finite angle counts as 0.
  float within = std::fmod(degrees, 360.0f);
  if (within < 0.0f) within += 360.0f;
  if (!std::isfinite(within)) within = 0.0f;
  return 360.0f - within;
}

}  // namespace

void MoveAndAnimateToPoint::Start() { StartCoroutine(StartRoutine()); }

platform::Routine MoveAndAnimateToPoint::StartRoutine() {
  if (isLevelScene) {
    co_await platform::WaitForEndOfFrame();
    if (platform::Transform* g = transform()->GetChild(0)) graph = g->gameObject();
    if (platform::Transform* l = transform()->GetChild(1)) pointLight = l->gameObject();
    co_return;
  }
  moveSpeed = 0.2f;
  StartMoving({0.0f, 0.0f});
}

void MoveAndAnimateToPoint::StartMoving(Vec2 snapPos) { StartMoving(snapPos, moveSpeed); }

void MoveAndAnimateToPoint::StartMoving(Vec2 snapPos, float speed) {
  platform::TweenManager& tweens = world().tweens();
  // The kills must come before the new tweens are made, because those carry the same target and
  // would be killed with the old ones.
  tweens.Kill(transform());
  tweens.Kill(static_cast<const platform::Object*>(this));
  if (graph) tweens.Kill(&graph->transform());
  AnimateSpiderGraph();
  Ref<MoveAndAnimateToPoint> self(this);
  Tweens::Move(transform(), snapPos, speed)
      ->SetTarget(this)
      .SetEase(Ease::Linear)
      .SetId("StartMovingTween")
      .OnComplete([self] {
        if (self) self->Arrive();
      });
}

void MoveAndAnimateToPoint::MoveGraph(Vec2 to, float duration, int id) {
  if (!graph) return;
  Ref<platform::GameObject> g = graph;
  auto tween = Tweens::Vector2(
      this, [g] { return g ? g->transform().localPosition : Vec2{}; },
      [g](Vec2 v) {
        if (g) g->transform().localPosition = v;
      },
      to, duration);
  // An id of 0 leaves the tween without one, so a later kill by id 1001 does not reach it.
  if (id != 0) tween->SetId(id);
}

void MoveAndAnimateToPoint::AnimateSpiderGraph() {
  MoveGraph({0.0f, graphPositionOffset}, 0.3f, 1001);
  if (!(startRotationSpeed > 0.0f)) return;
  // Being speed based, the value is in degrees per second: from upright at 425, a turn of 360
  // degrees takes about 0.85 s.
  Tweens::Rotate(transform(), TurnToUpright(transform()->rotation()), startRotationSpeed, RotateMode::Add)
      ->SetTarget(this)
      .SetSpeedBased()
      .SetLoops(-1, platform::LoopType::Incremental)
      .SetEase(Ease::Linear)
      .SetId(1001);
}

void MoveAndAnimateToPoint::Arrive() {
  // Only this flight's lift and spin: the id is shared with other features' tweens.
  world().tweens().Kill(1001, this);
  MoveGraph({0.0f, 0.0f}, 1.0f, 0);
  // The spin can stop at any angle, so only the rest of the turn is added: stopped at 300, it
  // turns 60 more.
  Tweens::Rotate(transform(), TurnToUpright(transform()->rotation()), 1.0f, RotateMode::Add)->SetTarget(this);
  if (shouldEnableComponents) {
    EnableComponents();
    shouldEnableComponents = false;
  }
}

void MoveAndAnimateToPoint::ScaleUp() {
  if (pointLight) pointLight->SetActive(false);
  // Start a scale change after StartMoving, not before: the flight's kill by target would end it
  // part way.
  Tweens::Scale(transform(), Vec2{0.14f, 0.14f}, moveSpeed)->SetTarget(this);
}

void MoveAndAnimateToPoint::ScaleDown() {
  if (pointLight) pointLight->SetActive(true);
  Tweens::Scale(transform(), Vec2{0.05f, 0.05f}, moveSpeed)->SetTarget(this);
}

void MoveAndAnimateToPoint::EnableComponents() {
  for (auto& o : gameObjectsToEnable)
    if (o) o->SetActive(true);
  for (auto& c : componentsToEnable)
    if (c) c->SetEnabled(true);
}

void MoveAndAnimateToPoint::DisableComponents() {
  world().tweens().Kill("MoveWebTweener");
  if (web) {
    web->ResetLr();
    web->currentSpeed = web->speed;
    if (gameObject()->activeInHierarchy()) StartCoroutine(web->ResetPolCollider());
  }
  for (auto& o : gameObjectsToEnable)
    if (o) o->SetActive(false);
  for (auto& c : componentsToEnable)
    if (c) c->SetEnabled(false);
}

}  // namespace game
