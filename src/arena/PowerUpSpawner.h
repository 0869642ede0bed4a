#pragma once
// Decides when the slice hoop shows: nothing until the score reaches a threshold, then the hoop
// at once, and again at the first check after each collection.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class PowerUpCollected;

class PowerUpSpawner : public platform::Component {
 public:
  /// The pick-up it shows; set on the scene.
  platform::Ref<PowerUpCollected> powerUpCollected;
  /// Score from which the pick-up is shown.
  int scoreToStartSpawningPowerUp = 30;
  /// Seconds of game time: x = shortest, y = longest pause between two checks once spawning.
  platform::Vec2 spawnTime{5.0f, 9.0f};

  /// First-frame hook: "CheckScore" at once and then every 1 s of game time.
  void Start() override;
  /// When the score (GameManager::instance) has reached scoreToStartSpawningPowerUp and this
  /// object is active: the checks end for good (every pending call of this spawner is
  /// cancelled) and StartSpawning() begins.
  void CheckScore();
  /// Timed routine, for ever: show the pick-up unless it is showing, then wait RndTime()
  /// seconds of game time (a fresh draw each time).
  platform::Routine StartSpawning();
  /// A pause drawn from [spawnTime.x, spawnTime.y] (seconds; never negative).
  float RndTime();
};

}  // namespace game
