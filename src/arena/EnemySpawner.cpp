#include "arena/EnemySpawner.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

namespace game {

int EnemySpawner::Score() const { return GameManager::instance ? GameManager::instance->gameManagerData.score : 0; }

void EnemySpawner::Start() {
  float period = maxSpawnTime > 0.00001f ? maxSpawnTime : 0.0f;
  InvokeRepeating("SpawnEnemies", 0.5f, period, [this] { SpawnEnemies(); });
}

void EnemySpawner::SpawnEnemies() {
  if (!canSpawn) return;
  UpdateSpawningProperties();
  for (int i = 0; static_cast<float>(i) < spawnAmount; ++i) {
    CheckScore();
    if (availableEnemies && !availableEnemies->empty()) world().Instantiate(RndEnemy(), RndPos(), 0.0f, transform());
  }
}

void EnemySpawner::UpdateSpawningProperties() {
  if (spawnAmount < maxSpawnAmount)
    spawnAmount = std::ceil((static_cast<float>(Score()) + 1.0f) / 80.0f);
  else
    spawnAmount = maxSpawnAmount;
}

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
  float x = platform::Random::Range(minX, maxX);
  float y = platform::Random::Range(minY, maxY);
  return {x, y};
}

}  // namespace game
