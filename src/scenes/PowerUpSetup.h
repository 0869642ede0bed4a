#pragma once
// The survival scene's slice power-up: the slice hoop with its spawner, the double press of the
// selected skin, the slice itself and the gold power-up walls it raises over the arena's sides.
#include "platform/core/GameObject.h"

namespace game {
class PlayerPowerUpsManager;
class PowerUpCollected;
class PowerUpSpawner;
class SignalLinesMaskSurvival;
class SlicePowerUp;
}  // namespace game

namespace game::power_up_setup {

/// Scene values. The hoop and its checks run in game time; the power-up in real time.
inline constexpr float kShieldSeconds = 4.0f;       // real seconds the slice lasts
inline constexpr float kDoublePressSeconds = 0.3f;  // game seconds between the two presses
inline constexpr float kShortestCheckPause = 5.0f;  // game seconds between two hoop checks
inline constexpr float kLongestCheckPause = 9.0f;
/// The power-up walls' collider faces stand this far in front of the plain walls' faces, so a
/// ray toward a side meets the power-up wall first (world units).
inline constexpr float kPowerUpWallLead = 0.003f;

struct PowerUps {
  platform::GameObject* root;  // "PowerUps"
  PowerUpCollected* pickUp;    // the slice hoop: what a continue collects
  PowerUpSpawner* spawner;
  PlayerPowerUpsManager* doublePress;
  SlicePowerUp* slice;
  platform::GameObject* walls;  // "PowerUpWall": the four gold walls (off until a slice)
};

/// Registers the template "PSHoopDisolve" (the hoop dissolving into gold sparks).
void RegisterTemplates();

/// Builds everything once in the survival scene, after the arena and after the spider (tag
/// "Spider") has its Player_Shoot_Web and PlayerMovement. `enemySpawner` (the object whose
/// descendants are the survival enemies) and `signalLines` may be null: the slice then finds
/// the enemies by their tag "Enemy" and leaves the signal lines alone. Registers the templates
/// too.
PowerUps BuildPowerUps(platform::GameObject* spider, platform::GameObject* enemySpawner = nullptr,
                       SignalLinesMaskSurvival* signalLines = nullptr);

}  // namespace game::power_up_setup
