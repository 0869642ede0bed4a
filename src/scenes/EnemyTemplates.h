#pragma once
// The survival enemies as templates, the spawner with its tier table, and the "enemies"
// section of the state dump.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"

namespace game::enemy_templates {

/// Template names.
inline constexpr const char* kFollower = "EnemyFollower";        // round body with spikes, slow
inline constexpr const char* kDasher = "EnemyDasher";            // smaller spiky body, quick
inline constexpr const char* kShooter = "EnemyShooter";          // turret triangle, turns whole
inline constexpr const char* kTurret = "EnemyTurret";            // fixed base, turning turret
inline constexpr const char* kSlicer = "EnemySlicer";            // segmented body, splits in two
inline constexpr const char* kSlicerPiece = "EnemySlicerPiece";  // one segment of a slicer
inline constexpr const char* kBullet = "EnemyBullet";
inline constexpr const char* kDeathPop = "PSEnemyDie";

/// Registers every enemy, bullet and kill-pop template above. Call once before building the
/// survival scene (it only records builders; calling it again replaces them).
void RegisterEnemyTemplates();

/// Draws the look of the enemy template `templateName` (one of the enemies above) on `root`:
/// its shapes only, no behaviour, no collider, no tag. False (nothing drawn) for any other name.
bool AddLook(const std::string& templateName, platform::GameObject& root);

/// The object "EnemySpawner" at the origin with its EnemySpawner: the tier table, wave timing
/// and size of the survival run. Every enemy is created under it.
platform::GameObject* BuildEnemySpawner();

/// The live survival enemies, in creation order: [{"template": name, "x": .., "y": ..}, ...]
/// (an enemy is named after its template)..
nlohmann::ordered_json DumpEnemies();

}  // namespace game::enemy_templates
