// How a survival frame's logic and collision grow with the number of enemies (10 / 50 / 200 /
// 1,000): the real "SurvivalScene" on a local world, the spider shielded (nothing ends the run)
// and the spawner stopped, then that many enemies of the opening tier placed at random in the
// arena. Per frame: logic = World::Step less its collision steps (nothing is drawn); collision =
// PhysicsWorld::Step over the frame's fixed steps. A linear cost shows as a 100x collision time
// from 10 to 1,000; the counters show what a measured frame held (touching pairs included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "HeavyRun.h"
#include "arena/EnemySpawner.h"
#include "arena/EnemySurvival.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Scenes.h"
#include "spider/PlayerMovement.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpawnInFrames = 45;  // the enemies finish their 0.6 s spawn-in

void BM_EnemyGrowth(benchmark::State& state) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  bench::TempSaves saves;
  bench::SettledSurvival settled;
  std::unique_ptr<World>& world = settled.world;
  game::EnemySpawner* spawner = settled.spawner;
  if (!spawner) {
    state.SkipWithError("no enemy spawner in the scene");
    return;
  }
  spawner->CheckScore();
  for (int i = 0; i < state.range(0); ++i)
    world->Instantiate(spawner->RndEnemy(), spawner->RndPos(), 0.0f, spawner->transform());
  for (int i = 0; i < kSpawnInFrames; ++i) world->Step(kFrame);

  StepProfile profile;
  double logic = 0, collision = 0, enemies = 0, contacts = 0;
  int steps = 0;
  for (auto _ : state) {
    world->profile = &profile;
    profile = {};
    auto start = std::chrono::steady_clock::now();
    world->Step(kFrame);
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    world->profile = nullptr;
    state.SetIterationTime(total);
    logic += total - profile.collisionSeconds - profile.renderSeconds;
    collision += profile.collisionSeconds;
    steps += profile.collisionSteps;
    enemies += static_cast<double>(world->FindObjectsOfType<game::EnemySurvival>().size());
    contacts += static_cast<double>(world->physics().contactCount());
  }
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  state.counters["logic_ms"] = 1000.0 * logic / n;
  state.counters["collision_ms"] = 1000.0 * collision / n;
  state.counters["collision_per_step_ms"] = steps > 0 ? 1000.0 * collision / steps : 0.0;
  state.counters["enemies"] = enemies / n;
  state.counters["contacts"] = contacts / n;
  world.reset();
}

}  // namespace

// Frames timed per size: SILKLOOP_BENCH_FRAMES (default 300).
int main(int argc, char** argv) {
  game::RegisterScenes();
  int frames = 300;
  if (const char* env = std::getenv("SILKLOOP_BENCH_FRAMES"); env && std::atoi(env) > 0) frames = std::atoi(env);
  benchmark::RegisterBenchmark("BM_EnemyGrowth", BM_EnemyGrowth)
      ->ArgName("enemies")
      ->Arg(10)
      ->Arg(50)
      ->Arg(200)
      ->Arg(1000)
      ->UseManualTime()
      ->Iterations(frames)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
