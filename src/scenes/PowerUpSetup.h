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

// The hoop and its checks run in game time; the power-up in real time. The timings are in
// assets/survival/powerups.json; the power-up walls' collider faces stand a hair in front of the
// plain walls' faces there, so a ray toward a side meets the power-up wall first.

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
