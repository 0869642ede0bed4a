/*
 * Runs one level attempt as a state machine spread over timed routines and tween callbacks.
 * LoadSelectedLevel builds the level and starts the zoom-in, whose completion callback opens play.
 * Kill reports and the spider's death lead through FinishedLevel or GameOverLevel into EndAttempt,
 * which stops movement and starts the zoom-out; the callback of that zoom removes the level and
 * returns to selecting. ResetSelectedLevel rebuilds the level and goes straight back to play. The
 * shared state_ decides which calls are accepted, so each entry point tests it first and changes
 * it before its first wait.
 */
#include "flow/LevelSpawner.h"

#include <algorithm>

#include "base/AudioManagerScript.h"
#include "flow/AnimateLevelPanels.h"
#include "flow/LevelSelecter.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Ui.h"
#include "spider/MoveAndAnimateToPoint.h"
#include "spider/MovementCounter.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"
#include "state/GameManager.h"
#include "state/StarSistem.h"

namespace game {

using platform::GameObject;
using platform::Tweens;
using platform::Vec2;

platform::Ref<LevelSpawner> LevelSpawner::instance;

const char* LevelSpawner::StateName(State s) {
  switch (s) {
    case State::Selecting:
      return "Selecting";
    case State::Loading:
      return "Loading";
    case State::Intro:
      return "Intro";
    case State::Playing:
      return "Playing";
    case State::Resetting:
      return "Resetting";
    case State::Ending:
      return "Ending";
  }
  return "Selecting";
}

void LevelSpawner::Awake() {
  if (!instance) instance = this;
  if (!LevelRunEvents::instance) LevelRunEvents::instance = this;
  platform::Ref<LevelSpawner> self(this);
  // The gate is evaluated when asked, so a change of state_ or paused takes effect without further
  // calls. If the spawner is gone, the gate answers true and does not block input.
  world().input().SetPlayGate([self] { return !self || (self->state_ == State::Playing && !self->paused); });
  if (GameObject* spider = GameObject::FindWithTag("Spider")) {
    player = spider;
    moveAndAnimateToPoint = spider->GetComponent<MoveAndAnimateToPoint>();
    playerMovement = spider->GetComponent<PlayerMovement>();
    playerShootWeb = spider->GetComponent<Player_Shoot_Web>();
  }
}

void LevelSpawner::OnDestroy() {
  if (instance.get() == this) world().input().SetPlayGate(nullptr);
}

void LevelSpawner::Start() {
  gameManagerInstance = GameManager::instance;
  if (gameManagerInstance) levelIndex = gameManagerInstance->gameManagerData.levelIndexSelected;
}

platform::Transform* LevelSpawner::EnemiesHolder() const {
  return currentLevel ? currentLevel->transform().Find(enemyStr) : nullptr;
}

bool LevelSpawner::BuildLevel() {
  if (levelIndex < 0 || levelIndex >= LevelCount()) return false;
  GameObject* level = world().Instantiate(levels[static_cast<size_t>(levelIndex)], Vec2{0, 0});
  currentLevel = level;
  return level != nullptr;
}

platform::Routine LevelSpawner::LoadSelectedLevel() {
  if (state_ != State::Selecting) co_return;
  state_ = State::Loading;
  gameManagerInstance = GameManager::instance;
  // The level is the panel the slide-out started on, not wherever the list has got to since.
  int index = animateLevelPanels ? animateLevelPanels->levelIndexSelected
                                 : (gameManagerInstance ? gameManagerInstance->gameManagerData.levelIndexSelected : 0);
  // With no levels the upper bound becomes max(0, -1) = 0, which keeps the clamp valid; BuildLevel
  // then refuses index 0 and the load is abandoned.
  levelIndex = std::clamp(index, 0, std::max(0, LevelCount() - 1));
  if (gameManagerInstance) gameManagerInstance->gameManagerData.levelIndexSelected = levelIndex;
  co_await platform::WaitForSeconds(0.2f);
  if (!BuildLevel()) {
    // Going back to Selecting lets a later load be accepted; left at Loading, the test at the top
    // would refuse every further try.
    state_ = State::Selecting;
    co_return;
  }
  co_await platform::WaitForNextFrame();
  state_ = State::Intro;
  isGameOver = false;
  if (canvasTransitionAnim) canvasTransitionAnim->Play("TransitionEffect");
  if (moveAndAnimateToPoint) {
    if (platform::Transform* start = currentLevel->transform().Find("PlayerStartPoint"))
      moveAndAnimateToPoint->StartMoving(start->position());
    moveAndAnimateToPoint->ScaleDown();
    moveAndAnimateToPoint->shouldEnableComponents = true;
  }
  AnimateLevelZoomIn();
  platform::Transform* enemies = EnemiesHolder();
  // Direct children of the holder are counted, one per enemy, so anything else placed directly
  // under it would count as an enemy that has to die. A missing holder counts as 0.
  enemiesCount = enemies ? enemies->childCount() : 0;
  if (resetBtn) resetBtn->SetActive(true);
}

void LevelSpawner::AnimateLevelZoomIn() {
  if (!currentLevel) return;
  currentLevel->transform().localScale = {0.37f, 0.37f};
  platform::Ref<LevelSpawner> self(this);
  platform::Ref<GameObject> level = currentLevel;
  Tweens::Scale(&currentLevel->transform(), Vec2{1.0f, 1.0f}, 1.0f)
      ->SetEase(platform::Ease::InOutQuint)
      .OnComplete([self, level] {
        // A reset may have destroyed or replaced the level while this zoom ran. Comparing with the
        // level captured at the start keeps an old zoom's end from acting on the new level.
        if (!self || !level || self->currentLevel != level) return;
        self->SetCameras();
        // Only an attempt still in its intro moves on to play. If the last enemy died during the
        // zoom, the state is already Ending and must not be set back.
        if (self->state_ == State::Intro) self->state_ = State::Playing;
      });
  if (movementCounter) movementCounter->Activate();
}

void LevelSpawner::SetCameras() {
  GameObject* circle = GameObject::FindWithTag("TrajectoryCircle");
  if (zoomedCam && player) zoomedCam->follow = &player->transform();
  if (targetGroup && player) {
    if (circle)
      targetGroup->SetGroup(&player->transform(), &circle->transform(), 0.6f);
    else
      targetGroup->follow = &player->transform();
  }
  // With the zoomed camera at 100 this gives 98, putting the selector's view below play.
  // AnimateLevelZoomOut uses the same distance upwards, 102, to bring it back on top.
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority - 2);
}

void LevelSpawner::ChangeEnemiesCount() {
  if (state_ != State::Intro && state_ != State::Playing) return;
  enemiesCount -= 1;
  // Starting from 3 enemies, the reports give 2, 1 and 0, and the third one finishes the level.
  if (enemiesCount <= 0) FinishedLevel();
}

void LevelSpawner::EndAttempt() {
  // The state changes before any clean-up, so a kill, death or reset arriving during the steps
  // below or the zoom-out is refused. Callers set isGameOver beforehand, because the zoom-out
  // reads it to tell a win from a loss.
  state_ = State::Ending;
  world().tweens().Kill(1);
  world().tweens().Kill("PlayerRotateTweenStart");
  // A flight or bounce still under way would land and shoot its continuation after the end:
  // a move nobody made and a web segment over the selector.
  world().tweens().Kill("PlayerStartMovingTween");
  world().tweens().Kill("MoveWebTweener");
  if (playerMovement) {
    playerMovement->shouldReflect = false;
    playerMovement->shouldBounce = false;
    playerMovement->ResetSpeed();
  }
  if (playerShootWeb) playerShootWeb->SlowMotionEnd();
  StartCoroutine(AnimateLevelZoomOut(), "AnimateLevelZoomOut");
  if (resetBtn) resetBtn->SetActive(false);
}

void LevelSpawner::FinishedLevel() {
  // A win is accepted during the intro as well, since kill reports are counted there; a death
  // needs Playing.
  if (state_ != State::Intro && state_ != State::Playing) return;
  isGameOver = false;
  gameManagerInstance = GameManager::instance;
  if (gameManagerInstance) {
    auto& d = gameManagerInstance->gameManagerData;
    // The last level unlocks nothing further.
    if (levelIndex == d.levelIndexUnlockedMax && d.levelIndexUnlockedMax < LevelCount() - 1) {
      // Only a win on the newest unlocked level advances progress. With 5 levels and a highest
      // unlocked index of 2, winning level 2 unlocks another, winning level 1 again does not, and
      // an index of 4 is already the end.
      gameManagerInstance->LevelIndexUnlockedMaxIncrease();
      if (levelSelecter) levelSelecter->UpdateLevelPanels();
    }
  }
  EndAttempt();
}

void LevelSpawner::GameOverLevel() {
  if (!AttemptRunning()) return;
  isGameOver = true;
  gameManagerInstance = GameManager::instance;
  if (gameManagerInstance && levelIndex == gameManagerInstance->gameManagerData.levelIndexUnlockedMax && levelSelecter)
    levelSelecter->UpdateLevelPanels();
  EndAttempt();
  // Only a loss clears the move count here; a win leaves it as it stands.
  if (gameManagerInstance) gameManagerInstance->gameManagerData.moveCount = 0;
}

platform::Vec2 LevelSpawner::SnapPoint() const {
  const GameObject* snap = spiderSnapPosOnLevelFinished.get();
  if (!snap) return {};
  // An object outside a canvas already has a world position, so it needs no conversion.
  if (!platform::Ui::CanvasOf(*snap)) return snap->transform().position();
  const platform::Vec2 canvas = platform::Ui::CanvasPosition(*snap);
  // The wide camera's own state is used because its priority was raised only just before the
  // flight starts, and the rendered camera may still show the play view.
  if (showLevelCam) return platform::Camera::ScreenToWorld(showLevelCam->State(), canvas);
  platform::Camera* camera = platform::Camera::main();
  return camera ? camera->ScreenToWorldPoint(canvas) : snap->transform().position();
}

platform::Routine LevelSpawner::AnimateLevelZoomOut() {
  if (playerMovement) playerMovement->flying = false;
  if (moveAndAnimateToPoint) moveAndAnimateToPoint->DisableComponents();
  // This has to come before SnapPoint is used below, so that the spider's target belongs to the
  // view being switched to.
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority + 2);
  if (moveAndAnimateToPoint) {
    if (spiderSnapPosOnLevelFinished) moveAndAnimateToPoint->StartMoving(SnapPoint());
    moveAndAnimateToPoint->ScaleUp();
  }
  // Real time is used so that a changed time scale does not stretch this pause, which leaves the
  // spider's flight a second before the level shrinks.
  co_await platform::WaitForSecondsRealtime(1.0f);
  platform::Ref<LevelSpawner> self(this);
  if (currentLevel) {
    platform::Ref<GameObject> level = currentLevel;
    Tweens::Scale(&currentLevel->transform(), Vec2{0.37f, 0.37f}, 0.7f)
        ->SetEase(platform::Ease::InCubic)
        .OnComplete([self, level] {
          if (!self) return;
          if (self->sceneAnimator) self->sceneAnimator->Play("LevelSelectorCanvas_JumpIn");
          if (level) GameObject::Destroy(level.get());
          if (self->animateLevelPanels) self->animateLevelPanels->AnimatePanelsJumpIn();
          // The routine belongs to the selector but is started on this component. After a loss it
          // is not started, so the list stays on the level just played.
          if (!self->isGameOver && self->levelSelecter)
            self->StartCoroutine(self->levelSelecter->GoToNextPanel(), "GoToNextPanel");
          if (self->movementCounter) self->movementCounter->Deactivate();
          if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Sharp");
          // Selecting is restored only once the old level has been handed to Destroy, so
          // LoadSelectedLevel cannot start a new level while the old one is still shrinking.
          self->state_ = State::Selecting;
          if (self->levelSelecter) self->levelSelecter->SetSelecting(true);
        });
  }
  co_await platform::WaitForSecondsRealtime(0.8f);
  // The component may have been removed during the wait, so the Ref is tested before any member is
  // read.
  if (!self) co_return;
  if (!isGameOver && starSistem) starSistem->LevelFinished(levelIndex);
}

platform::Routine LevelSpawner::ResetSelectedLevel() {
  if (state_ != State::Intro && state_ != State::Playing) co_return;
  // While this state holds, kill reports, deaths and a second reset are all refused, and the play
  // gate is shut. Removing the old level therefore cannot finish the attempt.
  state_ = State::Resetting;
  // The level loaded, not the panel the selector may have been dragged to since.
  if (canvasTransitionAnim) canvasTransitionAnim->Play("TransitionEffectStay");
  if (playerMovement) playerMovement->flying = false;
  world().tweens().Kill("PlayerStartMovingTween");
  if (moveAndAnimateToPoint) moveAndAnimateToPoint->DisableComponents();
  if (playerShootWeb) playerShootWeb->SlowMotionEnd();
  if (movementCounter) movementCounter->Deactivate();
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority - 2);
  // With the zoomed camera at 100, the wide one gets 98 and the unzoomed one 99, so the rebuilt
  // level opens on the zoomed view.
  if (unZoomedCam && zoomedCam) unZoomedCam->SetPriority(zoomedCam->priority - 1);
  co_await platform::WaitForSeconds(0.2f);
  if (currentLevel) GameObject::Destroy(currentLevel.get());
  if (!BuildLevel()) co_return;
  co_await platform::WaitForNextFrame();
  if (canvasTransitionAnim) canvasTransitionAnim->Play("TransitionEffect");
  if (moveAndAnimateToPoint) {
    if (platform::Transform* start = currentLevel->transform().Find("PlayerStartPoint"))
      moveAndAnimateToPoint->StartMoving(start->position(), 0.55f);
    // A reset during the intro cut the shrink short (the flight stops every scale tween of the
    // spider): finish it at play size.
    if (player) player->transform().localScale = {0.05f, 0.05f};
    moveAndAnimateToPoint->shouldEnableComponents = true;
  }
  // A reset during the intro removed the zoom whose end would have set the cameras.
  SetCameras();
  platform::Transform* enemies = EnemiesHolder();
  // The count starts afresh from the rebuilt level, so enemies killed before the reset have to be
  // killed again.
  enemiesCount = enemies ? enemies->childCount() : 0;
  if (movementCounter) movementCounter->Activate();
  // There is no zoom-in after a reset and so no callback to open play; it is done here, last, once
  // cameras and enemy count are ready.
  state_ = State::Playing;
}

}  // namespace game
