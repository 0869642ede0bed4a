#include "arena/SlicePowerUp.h"

#include <algorithm>

#include "arena/Killable.h"
#include "base/SlowMotionSignal.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Vec2;

// Steps the spider is moved by to leave a power-up wall's collider (world units). The power-up
// walls stand a few thousandths in front of the plain walls, so a few steps always suffice.
constexpr float kOutOfWallStep = 0.004f;
constexpr int kOutOfWallSteps = 12;

bool InsidePowerUpWall(Vec2 point) {
  for (platform::Collider2D* c : platform::Physics2D::OverlapPointAll(point, platform::Layers::Mask("Walls")))
    if (c->tag() == "Wall_PowerUp") return true;
  return false;
}

}  // namespace

void SlicePowerUp::StartSlicePowerUp() {
  isActive_ = true;
  if (SlicePowerUpWallsAnimator) SlicePowerUpWallsAnimator->Play("FadeIn");
  if (signalLinesMaskSurvival) signalLinesMaskSurvival->StartAnimatingSlicePowerUp();
  KillAllEnemies();
  if (playerMovement) playerMovement->isShielded = true;
  // The rebounding flight starts once the walls stand (see DelayedThings).
  if (gameObject()->activeInHierarchy()) StartCoroutine(LaunchWhenWallsAreUp(), "LaunchWhenWallsAreUp");
}

void SlicePowerUp::KillAllEnemies() {
  // Handles on the components, so that an enemy removed by an earlier kill is skipped.
  struct Target {
    platform::Ref<platform::Component> component;
    Killable* killable;
  };
  std::vector<Target> found;
  std::vector<platform::Ref<GameObject>> orphans;
  auto take = [&](Killable* k) {
    auto* c = dynamic_cast<platform::Component*>(k);
    if (!c) return;
    for (const Target& t : found)
      if (t.killable == k) return;
    found.push_back({c, k});
  };
  if (enemySpawner && enemySpawner->activeInHierarchy())
    for (Killable* k : enemySpawner->GetComponentsInChildren<Killable>()) take(k);
  for (GameObject* enemy : world().FindAllWithTag("Enemy")) {
    if (!enemy->activeInHierarchy() || enemy->markedForRemoval()) continue;
    if (Killable* k = enemy->GetComponentInParent<Killable>())
      take(k);
    else
      orphans.emplace_back(enemy);
  }

  for (const Target& t : found) {
    if (!t.component || t.component->gameObject()->markedForRemoval()) continue;
    if (!t.component->gameObject()->activeInHierarchy()) continue;
    t.killable->KillByPowerUp();
  }
  for (const auto& enemy : orphans)
    if (enemy && !enemy->markedForRemoval()) GameObject::Destroy(enemy.get());

  if (gameObject()->activeInHierarchy()) StartCoroutine(EndSlicePowerUp(), "EndSlicePowerUp");
}

void SlicePowerUp::DelayedThings() {
  if (powerUpWall) powerUpWall->SetActive(true);
  if (!playerShootWeb) return;
  platform::Transform* spider = playerShootWeb->transform();
  Vec2 centre = powerUpWall ? powerUpWall->transform().position() : Vec2{};
  for (int i = 0; i < kOutOfWallSteps && InsidePowerUpWall(spider->position()); ++i) {
    Vec2 toCentre = centre - spider->position();
    float length = toCentre.Length();
    if (length <= kOutOfWallStep) break;
    spider->SetPosition(spider->position() + toCentre * (kOutOfWallStep / length));
  }
  playerShootWeb->SlicePowerUpCheckRaycastWeb(false);
}

platform::Routine SlicePowerUp::EndSlicePowerUp() {
  co_await platform::WaitForSecondsRealtime(timeForShieldAfterPowerUp);
  isActive_ = false;
  if (SlicePowerUpWallsAnimator) SlicePowerUpWallsAnimator->Play("FadeOut");
  if (signalLinesMaskSurvival) signalLinesMaskSurvival->StopAnimatingSlicePowerUp();
  if (playerMovement) playerMovement->isShielded = false;
}

platform::Routine SlicePowerUp::LaunchWhenWallsAreUp() {
  // The walls' machine runs in real time, so this wait does too (a condition, checked every
  // frame whatever the time scale).
  // A named awaiter: g++ 12 destroys a temporary awaiter holding a lambda twice.
  platform::WaitUntil wallsUp([this] { return WallsHaveFadedIn(); });
  co_await wallsUp;
  if (!isActive_) co_return;
  if (!playerShootWeb || !playerShootWeb->isActiveAndEnabled()) co_return;
  DelayedThings();
}

bool SlicePowerUp::WallsHaveFadedIn() const {
  const platform::Animator* walls = SlicePowerUpWallsAnimator.get();
  return !walls || !walls->isActiveAndEnabled() || walls->CurrentStateName() != "FadeIn" ||
         walls->NormalizedTime() >= 1.0f;
}

}  // namespace game
