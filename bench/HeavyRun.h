#pragma once
// A heavy survival run, for timing frames. The real "SurvivalScene" is built on a local world and
// pushed into the state of a run at score 2,000: the score is raised through the game manager
// (combo x5, 400 hoops), the spawner creates the waves it would at that score (its first call
// there makes ceil(2001 / 80) = 26 enemies, each later one its largest wave of 5; three of those
// are left standing), every hoop is on, a laser cycle is started, and the web is laid as a
// 40-vertex zig-zag across the arena with a live 32-point enclosure in one corner.
//
// Keeping it heavy: the spider is shielded (isShielded, as the power-ups do), so no enemy or
// bullet ends the run; the enclosure kills what walks into it and enemies keep moving, so a
// timer rebuilds the world every kMeasuredFrames frames.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "arena/EnemySpawner.h"
#include "arena/EnemySurvival.h"
#include "arena/HoopsSpawner.h"
#include "arena/LaserSpawner.h"
#include "platform/app/AppSettings.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "spider/PlayerMovement.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"

namespace bench {

namespace fs = std::filesystem;
using platform::AppSettings;
using platform::Random;
using platform::Vec2;
using platform::World;

inline constexpr float kHeavyFrame = 1.0f / 60.0f;
inline constexpr int kTargetScore = 2000;
inline constexpr int kSettleFrames = 60;    // the fly-in lands and the run starts
inline constexpr int kSpawnInFrames = 45;   // new enemies finish their 0.6 s spawn-in
inline constexpr int kMeasuredFrames = 90;  // then this many frames are timed before a rebuild
inline constexpr int kStandingWaves = 3;    // waves of 5 left standing after the first big one
inline constexpr int kWebVertices = 40;
inline constexpr int kEnclosurePoints = 32;

// Saves of the built scenes go to a temporary folder, never the player's.
struct TempSaves {
  fs::path dir;
  TempSaves() {
    char tmpl[] = "/tmp/silkloop-bench-XXXXXX";
    dir = mkdtemp(tmpl) ? fs::path(tmpl) : fs::temp_directory_path() / "silkloop-bench";
    AppSettings::Current().saveDir = (dir / "Saves").string();
  }
  ~TempSaves() {
    AppSettings::Current().saveDir.clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

/// The survival scene on a fresh world (seed 7), run until it plays, with the spider shielded
/// and the spawner stopped, for benchmarks that place their own crowd. The spawner is nullptr
/// when the scene has none.
struct SettledSurvival {
  std::unique_ptr<World> world;
  game::EnemySpawner* spawner = nullptr;
  SettledSurvival() {
    Random::InitState(7);
    world = std::make_unique<World>();
    world->LoadSceneNow("SurvivalScene");
    for (int i = 0; i < kSettleFrames; ++i) world->Step(kHeavyFrame);
    if (auto* spider = world->FindObjectOfType<game::PlayerMovement>()) spider->isShielded = true;
    spawner = world->FindObjectOfType<game::EnemySpawner>();
    if (spawner) spawner->canSpawn = false;  // only the enemies placed by the benchmark
  }
};

class HeavyRun {
 public:
  std::unique_ptr<World> world;
  game::PlayerMovement* spider = nullptr;
  game::Web_Movement* web = nullptr;

  /// A fresh world with the survival scene, run until it plays, then pushed into the heavy
  /// state and settled.
  void Rebuild() {
    world.reset();
    Random::InitState(7);
    world = std::make_unique<World>();
    world->LoadSceneNow("SurvivalScene");
    for (int i = 0; i < kSettleFrames; ++i) world->Step(kHeavyFrame);
    PushHeavy();
    for (int i = 0; i < kSpawnInFrames; ++i) world->Step(kHeavyFrame);
    LayWeb();
    // The laser's cycle is started again just before timing so it stays on throughout.
    if (auto* lasers = world->FindObjectOfType<game::LaserSpawner>()) lasers->SpawnLaser();
  }

  int EnemyCount() const {
    int n = 0;
    for (auto* e : world->FindObjectsOfType<game::EnemySurvival>())
      if (!e->gameObject()->markedForRemoval()) ++n;
    return n;
  }
  bool EnclosureLive() const { return web && web->polyColl && web->polyColl->pathCount() > 0; }
  bool SpiderPlaying() const { return spider && spider->gameObject()->activeInHierarchy(); }
  bool LaserOn() const {
    auto* lasers = world->FindObjectOfType<game::LaserSpawner>();
    return lasers && lasers->laserBeam && lasers->laserBeam->activeInHierarchy();
  }
  int HoopsOn() const {
    int n = 0;
    if (auto* hoops = world->FindObjectOfType<game::HoopsSpawner>())
      for (const auto& h : hoops->hoops) n += h && h->activeInHierarchy() ? 1 : 0;
    return n;
  }

 private:
  void PushHeavy() {
    auto& data = game::GameManager::instance->gameManagerData;
    data.comboAmount = data.maxComboAmount;
    while (data.score < kTargetScore) game::GameManager::instance->UpdateScore();

    auto* spawner = world->FindObjectOfType<game::EnemySpawner>();
    for (int wave = 0; spawner && wave < 1 + kStandingWaves; ++wave) spawner->SpawnEnemies();

    if (auto* hoops = world->FindObjectOfType<game::HoopsSpawner>())
      for (int i = 0; i < static_cast<int>(hoops->hoops.size()); ++i) hoops->ActivateHoop(i);

    if (auto* lasers = world->FindObjectOfType<game::LaserSpawner>()) lasers->SpawnLaser();

    spider = world->FindObjectOfType<game::PlayerMovement>();
    if (spider) spider->isShielded = true;
    web = world->FindObjectOfType<game::Web_Movement>();
  }

  // A long web bouncing between the side walls, and an enclosure in the upper right corner as
  // a closed loop leaves it (away from the spider, so that it does not empty the arena at once).
  void LayWeb() {
    if (!web) return;
    std::vector<Vec2> points;
    for (int i = 0; i < kWebVertices; ++i) {
      float y = -2.4f + 4.8f * static_cast<float>(i) / (kWebVertices - 1);
      points.push_back({i % 2 == 0 ? -2.45f : 2.45f, y});
    }
    web->lrPts = points;
    web->edgePts.assign(points.begin(), points.end() - 1);
    if (web->lr) {
      web->lr->SetPositions(points);
      web->lr->SetEnabled(true);
    }
    if (web->edgeColl) {
      web->edgeColl->SetPoints(web->edgePts);
      web->edgeColl->SetEnabled(true);
    }
    std::vector<Vec2> loop;
    for (int i = 0; i < kEnclosurePoints; ++i) {
      float r = i % 2 == 0 ? 0.85f : 0.6f;
      float a = 6.2831853f * static_cast<float>(i) / kEnclosurePoints;
      loop.push_back({1.45f + r * std::cos(a), 1.45f + r * std::sin(a)});
    }
    web->polyPts = loop;
    if (web->polyColl) {
      web->polyColl->SetPathCount(1);
      web->polyColl->SetPath(0, loop);
    }
  }
};

}  // namespace bench
