#pragma once
// Switches the survival laser on at regular times once the score has reached `minScore`, and
// off again after a random time.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class LaserSpawner : public platform::Component {
 public:
  /// The object carrying the LaserBeam (set on the scene; kept switched off until a cycle).
  platform::Ref<platform::GameObject> laserBeam;
  /// Score from which lasers come.
  int minScore = 0;
  /// Seconds of scaled time between laser cycles; read once, before the first frame.
  float spawnTime = 10.0f;
  /// Seconds a laser stays on: x = shortest, y = longest.
  platform::Vec2 deactivateTime{2.0f, 3.0f};
  /// Set once minScore has been reached; then lasers keep coming whatever the score.
  bool shouldSpawn = false;
  /// Lasers come only while true.
  bool canSpawn = true;

  /// First-frame hook: "SpawnLaser" first 2 s later, then every spawnTime seconds (scaled time;
  /// the period never changes afterwards).
  void Start() override;
  /// Repeated call: unless canSpawn is off or minScore has never been reached, switches the
  /// laser on (a new cycle if it was off, nothing new if it was on) and schedules one more
  /// "DeactivateLaser" after RndDeactivateTime() seconds. Without a game manager the score
  /// counts as 0.
  void SpawnLaser();
  /// Scheduled call: switches the laser off, whichever cycle is running.
  void DeactivateLaser();
  /// A float drawn from [deactivateTime.x, deactivateTime.y] (seconds).
  float RndDeactivateTime() const;
};

}  // namespace game
