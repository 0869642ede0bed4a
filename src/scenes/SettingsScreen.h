#pragma once
// The menu's settings screen: sound volume and mute, the effects switch, screen shake, reduced
// motion, the left-handed layout and the colour-blind-safe palette. Every control changes the
// game-state record at once (ComfortSettings and the looks apply it in the same frame); the
// record is saved with the game. Layout and texts: assets/ui.json "settings".
#include "platform/core/GameObject.h"

namespace platform {
class Transform;
}

namespace game {

/// Builds the screen under the menu's canvas root and returns its root, INACTIVE: the menu's
/// screen panel "SettingsScreen" (its backdrop takes every press that misses its controls) with
/// the slider "VolumeSlider", the buttons "MuteButton", "PostProcessingButton", "ShakeButton",
/// "MotionButton", "HandButton", "PaletteButton" and, as a direct child, "BackButton" (left for
/// the menu to wire: it closes the screen).
platform::GameObject* BuildSettingsScreen(platform::Transform* canvasRoot);

}  // namespace game
