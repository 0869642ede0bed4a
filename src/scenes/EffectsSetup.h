#pragma once
// Scene settings of the tutorial, the signal effects, the camera set-up, the post-processing
// control and the breathing global light. Each builder makes its objects at once in the
// current world; the scene builders call them where they fit.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {
class Button;
class Light2D;
}  // namespace platform

namespace game {
class GlobalLightColorchange;
class JustToSetipCameras;
class ShowControlsFirstTime;
class SignalLinesMaskSurvival;
class SignalLinesUI;
}  // namespace game

namespace game::effects_setup {

/// Template name of the press burst of SignalLinesUI.
inline constexpr const char* kSignalPress = "PSSignalPress";
/// Labels of the post-processing control (assets/ui.json).
const std::string& EffectsOnText();
const std::string& EffectsOffText();

/// Registers kSignalPress (calling it again replaces it).
void RegisterTemplates();

/// The signal mask on the HUD canvas `hud`: "SignalLinesMask" at the canvas centre, two
/// rings of thin dashes, invisible at rest; slow motion draws them in a cool blue a little
/// further out, the slice power-up in gold at the screen's edges (twice the growth).
/// Give the result to Player_Shoot_Web::signalLinesMaskSurvival and to the slice power-up.
SignalLinesMaskSurvival* BuildSignalMask(platform::GameObject* hud);

/// The first run's practice target: "FirstSpawnPoint" above the arena's centre and
/// "ShowControlsFirstTime" placing a still follower enemy there while the record's
/// isFirstTimePlaying holds. The enemy templates must be registered (and the GameManager
/// built) before the scene's first frame. `enemySpawner` (may be null): the object holding the
/// run's enemies, which then holds the practice enemy too (the slice clears it with the rest).
ShowControlsFirstTime* BuildFirstTimeTutorial(platform::GameObject* enemySpawner = nullptr);

/// The settings control on `canvas`: the Button "PostProcessingButton" of the settings layout at
/// `position` (canvas pixels relative to the parent's centre) with MainCameraPostProcessingOffOn
/// and PostProcessingOnOffText (EffectsOnText / EffectsOffText) on it; a press toggles the
/// record's postProcessing, applies it and updates the label.
platform::Button* BuildPostProcessingControl(platform::GameObject* canvas, platform::Vec2 position);
/// The same behaviour on a button already built (the settings screen's).
void MakePostProcessingControl(platform::Button* button);

/// "CameraSetup" with JustToSetipCameras: the zoomed camera follows the spider (tag "Spider",
/// which must exist when this is called or when the scene activates), the wide camera opens
/// two below it. `groupCamera` (may be null) frames the spider and the trajectory circle.
JustToSetipCameras* AddCameraSetup(platform::GameObject* zoomed, platform::GameObject* wide,
                                   platform::GameObject* groupCamera = nullptr);

/// Breathing of `light` between its colour and a slightly cooler, dimmer white every 3 s.
GlobalLightColorchange* AddLightBreathing(platform::Light2D* light);

/// "SignalLines" under `parent` (or at the root): every press makes a kSignalPress burst where
/// it went down and a "Bloop"; its first frame plays "Sharp". Registers the template too.
SignalLinesUI* AddSignalLines(platform::GameObject* parent = nullptr);

}  // namespace game::effects_setup
