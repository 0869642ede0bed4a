/*
 * Switches one laser object on at a repeating interval and schedules a switch-off after each
 * activation.
 */
#include "arena/LaserSpawner.h"

#include "platform/core/Random.h"
#include "state/GameManager.h"

namespace game {

void LaserSpawner::Start() {
  InvokeRepeating("SpawnLaser", 2.0f, spawnTime, [this] { SpawnLaser(); });
}

void LaserSpawner::SpawnLaser() {
  if (!canSpawn) return;
  if (!shouldSpawn) {
    int score = GameManager::instance ? GameManager::instance->gameManagerData.score : 0;
    if (score < minScore) return;
    // This latches: later calls skip the score test, so a score that falls below minScore again
    // does not stop the lasers.
    shouldSpawn = true;
  }
  if (laserBeam) laserBeam->SetActive(true);
  Invoke("DeactivateLaser", RndDeactivateTime(), [this] { DeactivateLaser(); });
}

void LaserSpawner::DeactivateLaser() {
  if (laserBeam) laserBeam->SetActive(false);
}

float LaserSpawner::RndDeactivateTime() const { return platform::Random::Range(deactivateTime.x, deactivateTime.y); }

}  // namespace game
