#pragma once
// The survival run's screens: the pause button, the pause, continue and dead panels, the
// one-time explanation card and the full-screen transition image, plus the scene loader. All
// panel animations run in unscaled time, so that they move while the game is stopped.
#include "platform/core/GameObject.h"

namespace platform {
class Animator;
class Label;
}  // namespace platform

namespace game {

class SurvivalLevelManager;

/// What BuildRunPanels made that the survival scene still wires to other components.
struct RunPanelObjects {
  /// The "PauseButton" (already listed in both of the manager's object lists).
  platform::GameObject* pauseButton = nullptr;
  /// The pause panel's score text (shows the score when the panel's card is switched on).
  /// The three texts below already carry their label components when the build has them.
  platform::Label* pauseScoreText = nullptr;
  /// The dead panel's score and best-score texts (their cards switch on when the panel fades
  /// in, after the best score has been raised).
  platform::Label* deadScoreText = nullptr;
  platform::Label* bestScoreText = nullptr;
  /// The object tagged "Explainer"; its first child is the how-to-play card, off until a hoop
  /// switches it on at the first run.
  platform::GameObject* explainer = nullptr;
  /// The machines also stored into the manager.
  platform::Animator* pausePanelAnim = nullptr;
  platform::Animator* deadPanelAnim = nullptr;
  platform::Animator* canvasTransition = nullptr;
};

/// Build inside the survival scene's builder, after the HUD (the panels draw above it). Creates
/// the canvas "RunPanels" (pause button; "PauseMenu" holding the pause panel — "ResumeButton",
/// "RetryButton", "MenuButton" — and the continue panel — "ContinueButton", "DeclineButton";
/// "DeadPanel" with "RetryButton" and "MenuButton"; "Explainer"), the transition canvas and an
/// object "SceneManager" with the scene loader. Binds every control to `manager` and fills its
/// pausePanelAnim, deadPanelAnim and canvasTransition, and adds the pause button to its
/// gameObjectsToDisable and pauseGameObjectsToDisable (the scene appends its play objects).
/// With the score labels in the build, the score texts get a PauseMenuScore and the best-score
/// text a BestScore, which becomes the manager's bestScore.
RunPanelObjects BuildRunPanels(SurvivalLevelManager* manager);

/// A full-screen image on its own top canvas "Transition" with the states "WhiteImageFadeOut"
/// (the default: the new scene appears from it), "Hidden" and "WhiteImageFadeIn" (covers the
/// screen before a scene is left), in unscaled time. It never catches the pointer.
platform::Animator* BuildTransitionImage();

}  // namespace game
