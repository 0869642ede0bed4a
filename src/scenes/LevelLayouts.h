#pragma once
// The level templates "Level_00" .. "Level_19", built from the level files (LevelData): a root
// holding the NavGrid its enemies walk, the floor, the walls, "PlayerStartPoint" and "Enemies"
// (whose direct children are the enemies, each with its detector zone below it).
#include <string>

#include "platform/core/GameObject.h"
#include "scenes/LevelData.h"

namespace game::level_layouts {

/// Radius of a level enemy's body (level units).
inline constexpr float kEnemyRadius = 0.2f;
/// "Level_NN".
std::string TemplateName(int index);
/// Register the twenty level templates (and the enemies' death effect).
void RegisterLevelTemplates();
/// Build one level's content under `root` (tests build from parsed text this way).
void BuildLevel(platform::GameObject& root, const level_data::Level& level);
/// Draw a level's picture into a canvas object (the selector panels): a drawable on `obj`.
void AddLevelPicture(platform::GameObject* obj, int index);

}  // namespace game::level_layouts
