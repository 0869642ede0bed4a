#pragma once
// The settings screen, opened over the menu.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

/// Builds the settings screen under `canvasRoot` (the menu's canvas object) and returns it
/// inactive. Its direct child button "BackButton" is wired by the menu to close it.
platform::GameObject* BuildSettingsScreen(platform::Transform* canvasRoot);

}  // namespace game
