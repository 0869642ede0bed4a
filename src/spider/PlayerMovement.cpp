/*
 * Flies the spider with one position tween and decides what a deadly contact does. StartMoving
 * records the target and starts the tween, whose completion runs Land, and Land may fire the next
 * shot from a reflecting or bouncing wall. SpeedUp and PowerUpSpeedUp replace the running tween
 * without changing its target. A death takes one of three paths: survival with a beat, survival
 * without one, or a level attempt.
 */
#include "spider/PlayerMovement.h"

#include "base/AudioManagerScript.h"
#include "base/RunEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "spider/Player_Shoot_Web.h"
#include "state/GameManager.h"
#include "state/RunTally.h"

namespace game {

using platform::Ease;
using platform::GameObject;
using platform::Ref;
using platform::Tweens;
using platform::Vec2;

void PlayerMovement::Awake() {
  startPos = transform()->localPosition;
  if (platform::Transform* g = transform()->Find("Graph")) graph = g->gameObject();
  currentSpeed = speed;
}

void PlayerMovement::StartMoving(Vec2 snapPos) {
  snapPosition = snapPos;
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("PlayerMoving", 1.05f, 1.35f);
  if (!markOnWall.empty()) {
    if (GameObject* mark = world().Instantiate(markOnWall, transform()->position(), transform()->rotation()))
      GameObject::Destroy(mark, 1.0f);
  }
  TweenPosition();
}

void PlayerMovement::TweenPosition() {
  Ref<PlayerMovement> self(this);
  // The duration is read when the tween is made, so a change to currentSpeed affects a flight only
  // if it is set before this call or the tween is restarted.
  Tweens::Move(transform(), snapPosition, currentSpeed)
      ->SetEase(Ease::OutCubic)
      .SetId("PlayerStartMovingTween")
      .OnStart([self] {
        if (self) self->flying = true;
      })
      .OnComplete([self] {
        if (self) self->Land();
      });
}

void PlayerMovement::Land() {
  flying = false;
  if (playerShootWeb) {
    playerShootWeb->StopAnimateSpiderGraph();
    // Reset before the continuation shot, so that shot starts from a count of zero. If both wall
    // flags are set, reflecting wins.
    playerShootWeb->flyShootCount = 0;
    if (shouldReflect)
      playerShootWeb->CheckRaycastWeb(true, false);
    else if (shouldBounce)
      playerShootWeb->CheckRaycastWeb(false, true);
  }
  // After the continuation has started: it flies at the time current when it was fired.
  currentSpeed = speed;
}

void PlayerMovement::SpeedUp() {
  currentSpeed = speedUp;
  // The old tween must go first, or two would drive the same position and both would land. The new
  // one starts from where the spider is now and takes the full new time.
  world().tweens().Kill("PlayerStartMovingTween");
  TweenPosition();
}

void PlayerMovement::PowerUpSpeedUp() {
  // With speedUp at 0.2 the flight takes about 0.133 s.
  currentSpeed = speedUp / 1.5f;
  world().tweens().Kill("PlayerStartMovingTween");
  TweenPosition();
}

void PlayerMovement::ResetSpeed() { currentSpeed = speed; }

void PlayerMovement::AnimatoToStartPosition() {
  if (graph) graph->SetActive(false);
  if (auto* own = GetComponent<platform::Collider2D>()) own->SetEnabled(false);
  Tweens::LocalMove(transform(), startPos, 0.5f);
}

void PlayerMovement::SpawnDeathEffect() {
  if (!PSPlayerDead.empty()) world().Instantiate(PSPlayerDead, transform()->position(), 0.0f);
}

platform::Routine PlayerMovement::DeathBeat() {
  // The spider stops where it was hit and bursts; the world goes on for the beat.
  world().tweens().Kill("PlayerStartMovingTween");
  // The killed tween never reaches Land, so the flag is cleared here.
  flying = false;
  // Remembered so that the beat gives back the state it found: a shooting component that was
  // already off stays off.
  const bool wasShooting = playerShootWeb && playerShootWeb->enabled();
  if (playerShootWeb) {
    playerShootWeb->SlowMotionEnd();
    playerShootWeb->SetEnabled(false);
  }
  auto* own = GetComponent<platform::Collider2D>();
  if (own) own->SetEnabled(false);
  for (const auto& obj : hiddenWhileDying)
    if (obj) obj->SetActive(false);
  co_await platform::WaitForSeconds(deathBeatSeconds);
  for (const auto& obj : hiddenWhileDying)
    if (obj) obj->SetActive(true);
  if (own) own->SetEnabled(true);
  if (playerShootWeb) playerShootWeb->SetEnabled(wasShooting);
  // Everything is restored and the flag cleared before GameOver, so the run's end acts on a whole
  // spider and its changes are not undone by this routine.
  dying_ = false;
  if (survivalLevelManager) survivalLevelManager->GameOver();
}

void PlayerMovement::OnContactBegin(platform::Collider2D* other) {
  if (isShielded || !other) return;
  const std::string& tag = other->tag();
  if (tag != "Enemy" && tag != "Wall_Enemy") return;
  if (dying_) return;
  // In a level a death is final: a second contact after the level ended counts nothing more.
  if (!isSurvival && LevelRunEvents::instance && !LevelRunEvents::instance->AttemptRunning()) return;
  // A negative firstDeathAt means no death is recorded yet; later deaths keep the first time.
  if (RunTally& tally = RunTally::Get(); isSurvival && tally.firstDeathAt < 0.0)
    tally.firstDeathAt = world().clock().unscaledTime;
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("PlayerDead");
  if (isSurvival && deathBeatSeconds > 0.0f) {
    // Set before the routine starts, so a further contact during the beat returns early and cannot
    // start a second one.
    dying_ = true;
    SpawnDeathEffect();
    if (CMCamerasAnimator) CMCamerasAnimator->Play("CMCameras_Shake");
    StartCoroutine(DeathBeat());
  } else if (isSurvival) {
    if (survivalLevelManager) survivalLevelManager->GameOver();
    SpawnDeathEffect();
    if (CMCamerasAnimator) CMCamerasAnimator->Play("CMCameras_Shake");
  } else {
    // The game manager hears of the death before the level run does (advert pacing first).
    if (GameManager::instance) GameManager::instance->LevelsGameOver();
    SpawnDeathEffect();
    if (CMCamerasAnimator) CMCamerasAnimator->Play("CMCameras_Shake");
    if (LevelRunEvents::instance) LevelRunEvents::instance->GameOverLevel();
  }
}

}  // namespace game
