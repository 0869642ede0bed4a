/*
 * Drives a survival run as a small state machine: runState decides what Back does and whether play
 * input counts, and the transitions set it together with time scale, camera priorities, panels and
 * object lists. A death goes through GameOver either to the continue offer or straight to
 * ExitContinuePanel, and an open offer ends in ContinuePlaying or ExitContinuePanel.
 * canDisplayRewarded tells whether an offer may still be made, continueOfferOpen whether one
 * awaits its answer. Scene references are tested before use, so any of them may be left unset.
 */
#include "flow/SurvivalLevelManager.h"

#include "arena/PowerUpCollected.h"
#include "flow/AdsManager.h"
#include "flow/SceneManagerScript.h"
#include "platform/ads/AdService.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/VirtualCamera.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "spider/Player_Shoot_Web.h"
#include "spider/Web_Movement.h"
#include "state/BestScore.h"
#include "state/GameManager.h"
#include "state/RunTally.h"

namespace game {
namespace {

void Play(const platform::Ref<platform::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
}

void SetActive(const std::vector<platform::Ref<platform::GameObject>>& objects, bool active) {
  for (const auto& obj : objects)
    if (obj) obj->SetActive(active);
}

}  // namespace

platform::Ref<SurvivalLevelManager> SurvivalLevelManager::gateHolder_;

void SurvivalLevelManager::Awake() {
  gateHolder_ = this;
  platform::Ref<SurvivalLevelManager> self(this);
  // An empty self counts as an open gate, so play input is not blocked on behalf of a manager that
  // no longer exists.
  world().input().SetPlayGate([self] { return !self || self->PlayInputOn(); });
}

void SurvivalLevelManager::OnDestroy() {
  // Another manager may have taken the gate in its own Awake before this one is removed; clearing
  // the gate then would drop the newer one's.
  if (gateHolder_.get() != this) return;
  world().input().SetPlayGate(nullptr);
  gateHolder_ = nullptr;
}

bool SurvivalLevelManager::PlayInputOn() const {
  return runState == RunState::Playing && !platform::AdService::Get().isShowing();
}

void SurvivalLevelManager::Update() {
  // Escape and Back close the top layer; an advert owns the screen while it shows.
  if (!world().input().backPressedThisFrame() || platform::AdService::Get().isShowing()) return;
  switch (runState) {
    case RunState::Playing:
      Paused();
      break;
    case RunState::Paused:
      UnPaused();
      break;
    case RunState::ContinueOffer:
      DeclineContinue();
      break;
    case RunState::Dead:
      Menu();
      break;
    // A scene change has already been requested, so a further press must not start another.
    case RunState::Leaving:
      break;
  }
}

void SurvivalLevelManager::Start() {
  if (GameManager::instance) GameManager::instance->ResetScore();
  canDisplayRewarded = true;
  continueOfferOpen = false;
  runState = RunState::Playing;
}

void SurvivalLevelManager::GameOver() {
  ++RunTally::Get().deaths;
  if (player_Shoot_Web) player_Shoot_Web->SlowMotionEnd();
  if (webMovement) webMovement->ResetLr();
  world().tweens().Kill("MoveWebTweener");
  DisableGameObjects();
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority + 2);
  if (canDisplayRewarded) {
    // Used up before the player answers: ContinuePlaying does not set it again, so a second death
    // in the same run takes the else branch.
    canDisplayRewarded = false;
    continueOfferOpen = true;
    runState = RunState::ContinueOffer;
    Play(pausePanelAnim, "ContinuePanel_FadeIn");
    platform::Time::SetTimeScale(0.0f);
  } else {
    ExitContinuePanel();
  }
}

void SurvivalLevelManager::AcceptContinue() {
  if (!continueOfferOpen) return;
  // The offer closes only when the call returns true. Otherwise it stays open, and the player can
  // press again or decline.
  if (AdsManager::instance && AdsManager::instance->ShowRewardedVideo()) continueOfferOpen = false;
}

void SurvivalLevelManager::DeclineContinue() {
  if (continueOfferOpen) ExitContinuePanel();
}

void SurvivalLevelManager::ExitContinuePanel() {
  platform::Time::SetTimeScale(1.0f);
  canDisplayRewarded = true;
  continueOfferOpen = false;
  runState = RunState::Dead;
  // The game manager goes first, because the labels refreshed below must show a best score that
  // this death may just have raised.
  if (GameManager::instance) GameManager::instance->SurvivalGameOver();
  if (bestScore) bestScore->UpdateBestScore();
  if (hudBestScore) hudBestScore->UpdateBestScore();
  Play(deadPanelAnim, "DeadPanel_FadeIn");
}

void SurvivalLevelManager::ContinuePlaying() {
  ++RunTally::Get().continues;
  runState = RunState::Playing;
  platform::Time::SetTimeScale(1.0f);
  // GameOver left the wide camera 2 above the zoomed one; this puts it 2 below. With zoomedCam at
  // 10, showLevelCam goes from 12 to 8.
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority - 2);
  EnableGameObjects();
  Play(pausePanelAnim, "ContinuePanel_FadeOut");
  // The spider resumes with the slice power-up (not counted as a power-up for the achievements).
  if (powerUpCollected) powerUpCollected->Collected();
  if (player_Shoot_Web) player_Shoot_Web->SlowMotionStartOnResume();
}

void SurvivalLevelManager::Paused() {
  ++RunTally::Get().pauses;
  runState = RunState::Paused;
  if (player_Shoot_Web) player_Shoot_Web->SlowMotionEnd();
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority + 2);
  Play(pausePanelAnim, "PausePanel_FadeIn");
  DisablePauseGameObjects();
  // Time stops last, after slow motion has ended, so that nothing SlowMotionEnd does to the time
  // scale can replace the 0.
  platform::Time::SetTimeScale(0.0f);
}

void SurvivalLevelManager::UnPaused() {
  ++RunTally::Get().resumes;
  runState = RunState::Playing;
  platform::Time::SetTimeScale(1.0f);
  EnablePauseGameObjects();
  // Here the zoomed camera is raised instead of the wide one being lowered. Starting with
  // zoomedCam at 10, the pause lifts the wide camera to 12 and this lifts the zoomed one to 14, so
  // a pause and resume add 4.
  if (showLevelCam && zoomedCam) zoomedCam->SetPriority(showLevelCam->priority + 2);
  Play(pausePanelAnim, "PausePanel_FadeOut");
  // Comes after the time scale was set to 1; the other way round, that write would wipe out a
  // slowed scale set here.
  if (player_Shoot_Web) player_Shoot_Web->SlowMotionStartOnResume();
}

void SurvivalLevelManager::Retry() {
  ++RunTally::Get().retries;
  // Leaving closes the play gate and makes Back do nothing while the transition runs.
  runState = RunState::Leaving;
  Play(canvasTransition, "WhiteImageFadeIn");
  if (SceneManagerScript::instance) SceneManagerScript::instance->LoadSurvivalScene();
}

void SurvivalLevelManager::Menu() {
  ++RunTally::Get().menus;
  runState = RunState::Leaving;
  platform::Time::SetTimeScale(1.0f);
  Play(canvasTransition, "WhiteImageFadeIn");
  if (SceneManagerScript::instance) SceneManagerScript::instance->LoadMenuSceneTransition(canvasTransitionDuration);
}

void SurvivalLevelManager::DisableGameObjects() { SetActive(gameObjectsToDisable, false); }
void SurvivalLevelManager::EnableGameObjects() { SetActive(gameObjectsToDisable, true); }
void SurvivalLevelManager::DisablePauseGameObjects() { SetActive(pauseGameObjectsToDisable, false); }
void SurvivalLevelManager::EnablePauseGameObjects() { SetActive(pauseGameObjectsToDisable, true); }

}  // namespace game
