// One frame of a heavy survival run, split into logic, collision and drawing.
//
// The real "SurvivalScene" is built on a local world and pushed into the state of a run at
// score 2,000: the score is raised through the game manager (combo x5, 400 hoops), the spawner
// creates the waves it would at that score (its first call there makes ceil(2001 / 80) = 26
// enemies, each later one its largest wave of 5; three of those are left standing), every hoop
// is on, a laser cycle is started, and the web is laid as a 40-vertex zig-zag across the arena
// with a live 32-point enclosure in one corner.
//
// Keeping it heavy: the spider is shielded (isShielded, as the power-ups do), so no enemy or
// bullet ends the run; the enclosure kills what walks into it and enemies keep moving, so the
// world is rebuilt from scratch (same seed, same pushes) every kMeasuredFrames frames; the
// rebuild and its settling frames are not timed. The counters show what a measured frame held.
//
// Per frame: logic = the whole World::Step less its collision steps and less drawing;
// collision = PhysicsWorld::Step over the frame's fixed steps (0 or 1 at 60 fps, 0.83 on
// average); drawing = the render callback. Arg 0 draws nothing, 1 draws with the software
// rasteriser through the headless back-end, 2 with SDL's accelerated renderer in a window
// (needs a display; under Xvfb that is OpenGL on llvmpipe; skipped without one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/EnemySpawner.h"
#include "arena/EnemySurvival.h"
#include "arena/HoopsSpawner.h"
#include "arena/LaserSpawner.h"
#include "platform/app/App.h"
#include "platform/app/AppSettings.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SoftwareRasterizer.h"
#include "scenes/Scenes.h"
#include "spider/PlayerMovement.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kTargetScore = 2000;
constexpr int kSettleFrames = 60;    // the fly-in lands and the run starts
constexpr int kSpawnInFrames = 45;   // new enemies finish their 0.6 s spawn-in
constexpr int kMeasuredFrames = 90;  // then this many frames are timed before a rebuild
constexpr int kStandingWaves = 3;    // waves of 5 left standing after the first big one
constexpr int kWebVertices = 40;
constexpr int kEnclosurePoints = 32;

enum class Drawing { None = 0, Software = 1, Gpu = 2 };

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
    for (int i = 0; i < kSettleFrames; ++i) world->Step(kFrame);
    PushHeavy();
    for (int i = 0; i < kSpawnInFrames; ++i) world->Step(kFrame);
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

std::unique_ptr<RenderBackend> MakeBackend(Drawing drawing, std::string* error) {
  RenderSettings rs;
  if (drawing == Drawing::Software) {
    rs.headless = true;
    return RenderBackend::Create(rs, error);
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    *error = "no display (run under xvfb-run for the GPU renderer)";
    return nullptr;
  }
  // Drawing is measured, not the wait for the display's refresh.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  auto backend = RenderBackend::Create(rs, error);
  if (backend && backend->rendererName() == "software") {
    *error = "no accelerated renderer (got software)";
    return nullptr;
  }
  return backend;
}

void BM_HeavyFrame(benchmark::State& state) {
  const auto drawing = static_cast<Drawing>(state.range(0));
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  TempSaves saves;
  std::unique_ptr<RenderBackend> backend;
  if (drawing != Drawing::None) {
    std::string error;
    backend = MakeBackend(drawing, &error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetLabel(backend->rendererName());
  }

  HeavyRun run;
  StepProfile profile;
  double logic = 0, collision = 0, draw = 0;
  double enemies = 0, colliders = 0, contacts = 0, enclosure = 0, playing = 0, laser = 0, hoops = 0;
  int steps = 0, framesInCycle = kMeasuredFrames;
  SDL_Event ev;
  for (auto _ : state) {
    if (framesInCycle == kMeasuredFrames) {
      run.world.reset();  // the old world goes before the new one is made
      run.Rebuild();
      if (backend) {
        run.world->renderCallback = [&] {
          backend->SetPostProcessing(App::PostProcessing());
          backend->RenderFrame(*run.world);
        };
      }
      framesInCycle = 0;
    }
    if (drawing == Drawing::Gpu)
      while (SDL_PollEvent(&ev)) {
      }
    run.world->profile = &profile;
    profile = {};
    auto start = std::chrono::steady_clock::now();
    run.world->Step(kFrame);
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.world->profile = nullptr;
    state.SetIterationTime(total);
    logic += total - profile.collisionSeconds - profile.renderSeconds;
    collision += profile.collisionSeconds;
    draw += profile.renderSeconds;
    steps += profile.collisionSteps;
    enemies += run.EnemyCount();
    colliders += static_cast<double>(run.world->physics().colliderCount());
    contacts += static_cast<double>(run.world->physics().contactCount());
    enclosure += run.EnclosureLive() ? 1 : 0;
    playing += run.SpiderPlaying() ? 1 : 0;
    laser += run.LaserOn() ? 1 : 0;
    hoops += run.HoopsOn();
    ++framesInCycle;
  }
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  auto perFrameMs = [n](double seconds) { return 1000.0 * seconds / n; };
  state.counters["logic_ms"] = perFrameMs(logic);
  state.counters["collision_ms"] = perFrameMs(collision);
  state.counters["draw_ms"] = perFrameMs(draw);
  state.counters["collision_per_step_ms"] = steps > 0 ? 1000.0 * collision / steps : 0.0;
  state.counters["logic+coll/budget"] = (perFrameMs(logic) + perFrameMs(collision)) / kBudgetMs;
  state.counters["draw/budget"] = perFrameMs(draw) / kBudgetMs;
  state.counters["enemies"] = enemies / n;
  state.counters["colliders"] = colliders / n;
  state.counters["contacts"] = contacts / n;
  state.counters["enclosure%"] = 100.0 * enclosure / n;
  state.counters["playing%"] = 100.0 * playing / n;
  state.counters["laser%"] = 100.0 * laser / n;
  state.counters["hoops"] = hoops / n;
  // SILKLOOP_BENCH_SHOT=FILE keeps the last drawn frame as a PNG, to see what was measured.
  if (const char* shot = std::getenv("SILKLOOP_BENCH_SHOT"); shot && *shot && backend) backend->SaveScreenshot(shot);
  run.world.reset();
}

// The floor of drawing a frame, to set the heavy frame's drawing against in the same run. Software
// (draw:1): clearing the 540 x 960 frame and copying it once (what a window's upload reads).
// GPU (draw:2): a clear, the upload of a 540 x 960 frame into a streaming texture, its copy to
// the window and the present (the least a frame costs there).
void BM_FrameFloor(benchmark::State& state) {
  const auto drawing = static_cast<Drawing>(state.range(0));
  RenderSettings rs;
  const int w = rs.width, h = rs.height;
  if (drawing == Drawing::Software) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> copy(static_cast<size_t>(w) * h * 4);
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      SoftwareRasterizer::Clear(frame, SDL_Color{11, 16, 32, 255});
      for (int y = 0; y < h; ++y)
        std::memcpy(&copy[static_cast<size_t>(y) * w * 4],
                    static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch,
                    static_cast<size_t>(w) * 4);
      benchmark::DoNotOptimize(copy.data());
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    SDL_FreeSurface(frame);
    state.SetLabel("software");
    return;
  }
  std::string error;
  auto backend = MakeBackend(drawing, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto* sdl = static_cast<SdlRenderBackend*>(backend.get());
  SDL_Renderer* r = sdl->renderer();
  SDL_Texture* upload = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xFF20100Bu);
  SDL_Event ev;
  for (auto _ : state) {
    while (SDL_PollEvent(&ev)) {
    }
    auto start = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(r, 11, 16, 32, 255);
    SDL_RenderClear(r);
    SDL_UpdateTexture(upload, nullptr, pixels.data(), w * 4);
    SDL_RenderCopy(r, upload, nullptr, nullptr);
    SDL_RenderPresent(r);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  SDL_DestroyTexture(upload);
  state.SetLabel(backend->rendererName());
}

// Drawing cost as the arena fills: the survival scene with N enemies of every kind (the spider
// shielded, the world stepped between frames but not timed), timing only the frame's drawing.
void BM_DrawEnemies(benchmark::State& state) {
  const auto drawing = static_cast<Drawing>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  TempSaves saves;
  std::string error;
  auto backend = MakeBackend(drawing, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Random::InitState(7);
  auto world = std::make_unique<World>();
  world->LoadSceneNow("SurvivalScene");
  for (int i = 0; i < kSettleFrames; ++i) world->Step(kFrame);
  auto& data = game::GameManager::instance->gameManagerData;
  while (data.score < kTargetScore) game::GameManager::instance->UpdateScore();
  if (auto* spider = world->FindObjectOfType<game::PlayerMovement>()) spider->isShielded = true;
  auto* spawner = world->FindObjectOfType<game::EnemySpawner>();
  std::vector<std::string> kinds;
  if (spawner) {
    spawner->canSpawn = false;  // only the enemies placed here
    for (const auto& tier : spawner->enemySpawnData)
      if (tier.enemyPrefabs)
        for (const std::string& name : *tier.enemyPrefabs)
          if (std::find(kinds.begin(), kinds.end(), name) == kinds.end()) kinds.push_back(name);
  }
  if (kinds.empty()) {
    state.SkipWithError("no enemy templates");
    return;
  }
  for (int i = 0; i < count; ++i)
    world->Instantiate(kinds[static_cast<size_t>(i) % kinds.size()], spawner->RndPos(), 0.0f, spawner->transform());
  for (int i = 0; i < kSpawnInFrames; ++i) world->Step(kFrame);
  backend->SetPostProcessing(App::PostProcessing());
  SDL_Event ev;
  double enemies = 0;
  for (auto _ : state) {
    if (drawing == Drawing::Gpu)
      while (SDL_PollEvent(&ev)) {
      }
    world->Step(kFrame);
    auto start = std::chrono::steady_clock::now();
    backend->RenderFrame(*world);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    int n = 0;
    for (auto* e : world->FindObjectsOfType<game::EnemySurvival>()) n += e->gameObject()->markedForRemoval() ? 0 : 1;
    enemies += n;
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["enemies"] = enemies / n;
    state.counters["budget_ms"] = kBudgetMs;
  }
  state.SetLabel(backend->rendererName());
  world.reset();
}

}  // namespace

// Frames timed per case: SILKLOOP_BENCH_FRAMES, default ten rebuild cycles (900). A short run
// (say 90) only shows that the benchmark works.
int main(int argc, char** argv) {
  game::RegisterScenes();
  int frames = 10 * kMeasuredFrames;
  if (const char* env = std::getenv("SILKLOOP_BENCH_FRAMES"); env && std::atoi(env) > 0) frames = std::atoi(env);
  benchmark::RegisterBenchmark("BM_HeavyFrame", BM_HeavyFrame)
      ->ArgName("draw")
      ->Arg(static_cast<int>(Drawing::None))
      ->Arg(static_cast<int>(Drawing::Software))
      ->Arg(static_cast<int>(Drawing::Gpu))
      ->UseManualTime()
      ->Iterations(frames)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FrameFloor", BM_FrameFloor)
      ->ArgName("draw")
      ->Arg(static_cast<int>(Drawing::Software))
      ->Arg(static_cast<int>(Drawing::Gpu))
      ->UseManualTime()
      ->Iterations(frames)
      ->Unit(benchmark::kMillisecond);
  auto* growth = benchmark::RegisterBenchmark("BM_DrawEnemies", BM_DrawEnemies)
                     ->ArgNames({"draw", "enemies"})
                     ->UseManualTime()
                     ->Iterations(std::max(frames / 3, 1))
                     ->Unit(benchmark::kMillisecond);
  for (int drawing : {static_cast<int>(Drawing::Software), static_cast<int>(Drawing::Gpu)})
    for (int enemies : {10, 50, 200, 1000}) growth->Args({drawing, enemies});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
