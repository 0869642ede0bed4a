/*
 * Polls the score until it reaches a threshold, then hands over to an endless routine that shows
 * the pick-up whenever it finds it hidden.
 */
#include "arena/PowerUpSpawner.h"

#include <algorithm>

#include "arena/PowerUpCollected.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "state/GameManager.h"

namespace game {

void PowerUpSpawner::Start() {
  InvokeRepeating("CheckScore", 0.0f, 1.0f, [this] { CheckScore(); });
}

void PowerUpSpawner::CheckScore() {
  if (!GameManager::instance) return;
  if (GameManager::instance->gameManagerData.score < scoreToStartSpawningPowerUp) return;
  // Tested before CancelInvoke, so an inactive object does not give up its polling without
  // starting the routine.
  if (!gameObject()->activeInHierarchy()) return;
  CancelInvoke();
  StartCoroutine(StartSpawning(), "StartSpawning");
}

platform::Routine PowerUpSpawner::StartSpawning() {
  for (;;) {
    if (powerUpCollected && !powerUpCollected->isSpawned) powerUpCollected->EnablePowerUp();
    co_await platform::WaitForSeconds(RndTime());
  }
}

float PowerUpSpawner::RndTime() {
  // Sorting the pair accepts either order: (9, 5) still draws between 5 and 9.
  float lo = std::min(spawnTime.x, spawnTime.y);
  float hi = std::max(spawnTime.x, spawnTime.y);
  return std::max(0.0f, platform::Random::Range(lo, hi));
}

}  // namespace game
