/*
 * Creates waves of enemies that grow with the score. Start and Update hold the opening back until
 * the grace time is over, then StartWaves sets the repeating SpawnEnemies call going. Each wave
 * sets its size, and for each enemy picks the current tier and a position; wavesSpawned drives
 * Ramp, which eases both speed and spawn distance.
 */
#include "arena/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "arena/EnemyFollowPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

namespace game {

int EnemySpawner::Score() const { return GameManager::instance ? GameManager::instance->gameManagerData.score : 0; }

void EnemySpawner::Start() {
  openingFrom_ = world().clock().time;
  held_ = static_cast<bool>(holdWhileAlive);
  if (!held_ && graceSeconds <= 0.0f) StartWaves();
}

void EnemySpawner::Update() {
  if (started_) return;
  const double now = world().clock().time;
  if (holdWhileAlive) {
    held_ = true;
    // Restarting the clock every held frame makes the grace time count from the moment the hold
    // ends.
    openingFrom_ = now;
    return;
  }
  const float grace = held_ ? graceAfterHoldSeconds : graceSeconds;
  if (now - openingFrom_ >= static_cast<double>(grace)) StartWaves();
}

void EnemySpawner::StartWaves() {
  started_ = true;
  for (const auto& obj : wakeWithWaves)
    if (obj) obj->SetActive(true);
  float period = maxSpawnTime > 0.00001f ? maxSpawnTime : 0.0f;
  InvokeRepeating("SpawnEnemies", 0.5f, period, [this] { SpawnEnemies(); });
}

float EnemySpawner::Ramp() const {
  if (rampWaves <= 0) return 1.0f;
  // With rampWaves 10, the sixth wave sees 5 / 10 = 0.5, as a wave is counted only after it has
  // spawned.
  return std::min(1.0f, static_cast<float>(wavesSpawned) / static_cast<float>(rampWaves));
}

void EnemySpawner::SpawnEnemies() {
  if (!canSpawn) return;
  UpdateSpawningProperties();
  const float speedFactor = platform::Lerp(startSpeedFactor, 1.0f, Ramp());
  for (int i = 0; static_cast<float>(i) < spawnAmount; ++i) {
    CheckScore();
    if (!availableEnemies || availableEnemies->empty()) continue;
    platform::GameObject* enemy = world().Instantiate(RndEnemy(), RndPos(), 0.0f, transform());
    if (enemy && speedFactor != 1.0f)
      for (EnemyFollowPlayer* follow : enemy->GetComponentsInChildren<EnemyFollowPlayer>(true))
        follow->speed *= speedFactor;
  }
  ++wavesSpawned;
}

void EnemySpawner::UpdateSpawningProperties() {
  // Score 79 gives ceil(80 / 80) = 1 enemy and score 80 gives 2. Once the amount has reached the
  // maximum, later waves stay at it.
  if (spawnAmount < maxSpawnAmount)
    spawnAmount = std::ceil((static_cast<float>(Score()) + 1.0f) / 80.0f);
  else
    spawnAmount = maxSpawnAmount;
}

// Moves up at most one tier per call, and is called for each enemy, so a high score climbs the
// tiers within a wave. When no further tier qualifies, the current list stays.
void EnemySpawner::CheckScore() {
  int score = Score();
  for (size_t i = n < 0 ? 0 : static_cast<size_t>(n); i < enemySpawnData.size(); ++i) {
    const EnemySpawnData& tier = enemySpawnData[i];
    if (tier.minScore <= score && tier.enemyPrefabs != availableEnemies) {
      availableEnemies = tier.enemyPrefabs;
      n += 1;
      return;
    }
  }
}

std::string EnemySpawner::RndEnemy() const {
  if (!availableEnemies || availableEnemies->empty()) return "";
  int count = static_cast<int>(availableEnemies->size());
  return (*availableEnemies)[static_cast<size_t>(platform::Random::Range(0, count))];
}

platform::Vec2 EnemySpawner::RndPos() const {
  auto draw = [this]() -> platform::Vec2 {
    float x = platform::Random::Range(minX, maxX);
    float y = platform::Random::Range(minY, maxY);
    return {x, y};
  };
  const float keep = platform::Lerp(minPlayerDistance, minPlayerDistanceLate, Ramp());
  platform::GameObject* spider = keep > 0.0f ? platform::GameObject::FindWithTag("Spider") : nullptr;
  if (!spider) return draw();
  const platform::Vec2 at = spider->transform().position();
  platform::Vec2 best = draw();
  // Draws up to 32 points, stopping at the first that is far enough from the spider. If none is,
  // the farthest one drawn is used, so the search always ends.
  for (int tries = 1; tries < 32 && (best - at).Length() < keep; ++tries) {
    platform::Vec2 p = draw();
    if ((p - at).Length() > (best - at).Length()) best = p;
  }
  return best;
}

}  // namespace game
