#pragma once
// Creates the survival enemies in waves for the whole run. Each wave holds more enemies as the
// score grows, and score tiers replace the list of templates the waves draw from. Every enemy
// is created under the spawner's object.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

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

  // The run's opening, so that a newcomer is not killed before reading the hint. With the
  // defaults (nothing held, no grace, no distance, no ramp) waves run exactly as described
  // below.
  /// While this object lives (the first run's practice enemy), no wave is created.
  platform::Ref<platform::GameObject> holdWhileAlive;
  /// Seconds of scaled game time, from the start or from the end of the hold, before the
  /// first wave (which then comes 0.5 s later, as at a plain start).
  float graceSeconds = 0.0f;
  /// The same, after the hold ended (the practice enemy was looped): the player has shown
  /// they can loop, so the wait can be shorter.
  float graceAfterHoldSeconds = 0.0f;
  /// A new enemy keeps at least this far from the spider (world units); the distance shrinks
  /// to minPlayerDistanceLate as the ramp goes on. 0: anywhere in the bounds.
  float minPlayerDistance = 0.0f;
  float minPlayerDistanceLate = 0.0f;
  /// Followers of the first wave fly at this fraction of their template's speed; the
  /// fraction grows linearly to 1 over rampWaves waves. 1: no ramp.
  float startSpeedFactor = 1.0f;
  int rampWaves = 0;
  /// Switched on when the opening is over (other dangers that wait with the waves).
  std::vector<platform::Ref<platform::GameObject>> wakeWithWaves;
  /// Waves created so far (the ramp's clock).
  int wavesSpawned = 0;

  /// First-frame hook: "SpawnEnemies" first 0.5 s later, then every maxSpawnTime seconds of
  /// scaled time (waves stop while the time scale is 0). A period too small for the host
  /// (≤ 0.00001 s) gives a single wave. With an opening (a hold or a grace), the schedule
  /// starts only once the opening is over.
  void Start() override;
  /// Per-frame hook: watches the opening (the hold, then the grace in scaled time) and starts
  /// the waves' schedule when it is over.
  void Update() override;
  /// True once the waves' schedule has started (and wakeWithWaves are on).
  bool wavesStarted() const { return started_; }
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
  /// x from [minX, maxX], then y from [minY, maxY], both ends possible. With a
  /// minPlayerDistance and a spider, up to 32 draws are made and the first far enough is kept
  /// (else the farthest of them).
  platform::Vec2 RndPos() const;
  /// Where the ramp stands: 0 at the first wave, 1 from rampWaves waves on (1 without a ramp).
  float Ramp() const;

 private:
  int Score() const;
  void StartWaves();
  bool started_ = false;
  bool held_ = false;
  double openingFrom_ = 0.0;
};

}  // namespace game
