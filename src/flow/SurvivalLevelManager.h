#pragma once
// One survival run on "SurvivalScene": resets the score when the scene starts, pauses and
// resumes play, handles the spider's death (one offer per run to continue after a rewarded
// advert, otherwise the dead panel), continues the run after the advert, and leaves for a fresh
// run or for the menu. It owns no play logic: it switches time, cameras, panels and lists of
// scene objects, and calls the spider, web, score and power-up components at fixed points.
//
// States of a run (time scale in brackets): Playing (1, or the slow-motion factor while the
// player aims during a flight and for a moment of real time after a resume or a continue), Paused (0), Continue offer
// (0), Dead (1), Leaving (the transition image fades in; the scene is replaced after the delay, which runs in real
// time).
//
// Play input (the pointer as aiming, the double press and the guides read it) is on only while
// Playing and no advert is showing: the manager is the world's play gate from its creation to
// its removal. Escape and Back close the top layer: they pause a playing run, resume a paused
// one, decline the continue offer and leave the dead panel for the menu (never during an advert).
#include <vector>

#include "base/RunEvents.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
class VirtualCamera;
}  // namespace platform

namespace game {

class BestScore;
class Web_Movement;
class Player_Shoot_Web;
class PowerUpCollected;

class SurvivalLevelManager : public SurvivalRunEvents {
 public:
  /// The zoomed camera that follows the spider during play.
  platform::Ref<platform::VirtualCamera> zoomedCam;
  /// The wide camera that shows the whole arena behind the panels.
  platform::Ref<platform::VirtualCamera> showLevelCam;
  /// The best-score label on the dead panel (refreshed when the run really ends).
  platform::Ref<BestScore> bestScore;
  /// The HUD's best-score label, refreshed with the dead panel's so the two agree (may be empty).
  platform::Ref<BestScore> hudBestScore;
  /// The dead panel's state machine ("DeadPanel_FadeIn").
  platform::Ref<platform::Animator> deadPanelAnim;
  /// The pause panel's state machine; it also plays the continue panel's states
  /// ("PausePanel_FadeIn/FadeOut", "ContinuePanel_FadeIn/FadeOut").
  platform::Ref<platform::Animator> pausePanelAnim;
  /// The full-screen transition image ("WhiteImageFadeIn").
  platform::Ref<platform::Animator> canvasTransition;
  /// Seconds of real time between the start of the transition image and the load of the menu.
  float canvasTransitionDuration = 1.0f;
  /// The spider's web line.
  platform::Ref<Web_Movement> webMovement;
  /// Play objects hidden at death and shown again on continue (in this order).
  std::vector<platform::Ref<platform::GameObject>> gameObjectsToDisable;
  /// Play objects hidden while paused (in this order).
  std::vector<platform::Ref<platform::GameObject>> pauseGameObjectsToDisable;
  /// The spider's aiming and slow motion.
  platform::Ref<Player_Shoot_Web> player_Shoot_Web;
  /// The slice power-up that a continue grants.
  platform::Ref<PowerUpCollected> powerUpCollected;
  /// True while the run's one continue offer has not yet been made.
  bool canDisplayRewarded = true;
  /// True while the continue offer waits for the player's answer: from the first death until
  /// an advert is shown for it or the run ends. The continue panel's controls stay usable
  /// while it fades out, and do nothing then.
  bool continueOfferOpen = false;

  enum class RunState { Playing, Paused, ContinueOffer, Dead, Leaving };
  /// Where the run stands (see the table above).
  RunState runState = RunState::Playing;
  /// Play input on: Playing, and no advert on screen.
  bool PlayInputOn() const;

  /// Creation hook: becomes the world's play gate.
  void Awake() override;
  /// Removal: the gate is handed back (play input on) when it is still this manager's.
  void OnDestroy() override;
  /// Per-frame hook, Escape or Back (nothing while an advert shows): Playing pauses, Paused
  /// resumes, the continue offer is declined (DeclineContinue), Dead goes to the menu (Menu).
  void Update() override;

  /// First-frame hook: a fresh run (score 0, combo 1, the run's counts 0) and the continue
  /// offer armed (not open).
  void Start() override;

  /// The spider was killed (called by PlayerMovement): ends slow motion, clears the web, hides
  /// the play objects, shows the wide camera and then either offers the continue with time
  /// stopped (first death of the run) or ends the run (ExitContinuePanel).
  void GameOver() override;
  /// A rewarded advert was watched to the end: time 1, zoomed camera back, play objects shown,
  /// the continue panel fades out, slow motion restarts (it lasts until the next release and
  /// does nothing when the spider's canSlowMotion is off). The offer stays used.
  void ContinuePlaying() override;
  /// The accept control: while the offer is open, shows the rewarded advert (AdsManager) and
  /// closes the offer once one is shown; otherwise nothing (a second press, whose advert would
  /// continue the run a second time or revive a run that has ended since).
  void AcceptContinue();
  /// The decline control: while the offer is open, ends the run (ExitContinuePanel); otherwise
  /// nothing (a press while the panel fades out after a continue would end the live run).
  void DeclineContinue();
  /// The run really ends (declined, or the advert was skipped or failed): time 1, the offer
  /// re-armed, best score raised and the death counted by the game manager, the best-score
  /// label refreshed, the dead panel fades in.
  void ExitContinuePanel() override;
  /// The pause control: slow motion ends, wide camera, pause panel in, pause objects hidden,
  /// time 0.
  void Paused();
  /// The resume control: time 1, pause objects shown, the zoomed camera raised 2 above the wide
  /// one (priorities grow with each pause), pause panel out, slow motion restarts.
  void UnPaused();
  /// The retry control: transition image in; the survival scene is loaded anew after 1 s of
  /// real time (also when time is stopped).
  void Retry();
  /// The menu control: time 1 at once, transition image in; "MenuScene" is loaded after
  /// canvasTransitionDuration seconds of real time.
  void Menu();

  /// Deactivate / activate every object of gameObjectsToDisable, in array order (gone ones are
  /// skipped).
  void DisableGameObjects();
  void EnableGameObjects();
  /// The same for pauseGameObjectsToDisable.
  void DisablePauseGameObjects();
  void EnablePauseGameObjects();

 private:
  /// The manager whose gate the world's input holds.
  static platform::Ref<SurvivalLevelManager> gateHolder_;
};

}  // namespace game
