#pragma once
// Creates the survival enemies in waves for the whole run. Each wave holds more enemies as the
// score grows, and score tiers replace the list of templates the waves draw from. Every enemy
// is created under the spawner's object.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// A list of enemy template names. Tiers and the spawner share lists by handle: the spawner
/// tells tiers apart by which list they hold, not by what the lists contain.
using EnemyTemplateList = std::shared_ptr<std::vector<std::string>>;

/// One score tier.
class EnemySpawnData {
 public:
  /// The enemies that waves may create once this tier is current.
  EnemyTemplateList enemyPrefabs = std::make_shared<std::vector<std::string>>();
  /// The score from which this tier may become current.
  int minScore = 0;
};

class EnemySpawner : public platform::Component {
 public:
  /// The tiers, in ascending minScore.
  std::vector<EnemySpawnData> enemySpawnData;
  /// Seconds between two waves (read once, before the first frame).
  float maxSpawnTime = 0.0f;
  /// Enemies in the current wave (a whole number).
  float spawnAmount = 0.0f;
  /// The largest wave.
  float maxSpawnAmount = 0.0f;
  /// The current tier's list; waves draw from it.
  EnemyTemplateList availableEnemies = std::make_shared<std::vector<std::string>>();
  /// Bounds of spawn positions (world units).
  float minX = -2.43f;
  float maxX = 2.43f;
  float minY = -2.43f;
  float maxY = 2.43f;
  /// Waves are created only while true.
  bool canSpawn = true;
  /// Index of the next tier to consider.
  int n = 0;

  /// First-frame hook: "SpawnEnemies" first 0.5 s later, then every maxSpawnTime seconds of
  /// scaled time (waves stop while the time scale is 0). A period too small for the host
  /// (≤ 0.00001 s) gives a single wave.
  void Start() override;
  /// One wave: nothing unless canSpawn; the wave size is updated, then for each place in the
  /// wave the tier is checked and, if the current list holds a template, an enemy drawn from
  /// it is created at RndPos() (no rotation) under the spawner's object.
  void SpawnEnemies();
  /// Below the cap (tested against the previous wave) the wave size becomes
  /// ceil((score + 1) / 80); otherwise it becomes maxSpawnAmount.
  void UpdateSpawningProperties();
  /// Takes the first tier from index n whose minScore is reached and whose list is not the
  /// current one; then n += 1 (one step whatever index was found). At most one tier per call.
  void CheckScore();
  /// A template drawn uniformly from availableEnemies ("" when there is none).
  std::string RndEnemy() const;
  /// x from [minX, maxX], then y from [minY, maxY], both ends possible.
  platform::Vec2 RndPos() const;

 private:
  int Score() const;
};

}  // namespace game
