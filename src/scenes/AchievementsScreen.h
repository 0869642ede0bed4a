#pragma once
// The achievements screen, opened over the menu.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

/// Builds the achievements screen under `canvasRoot` (the menu's canvas object) and returns it
/// inactive. Its direct child button "BackButton" is wired by the menu to close it.
platform::GameObject* BuildAchievementsScreen(platform::Transform* canvasRoot);

}  // namespace game
