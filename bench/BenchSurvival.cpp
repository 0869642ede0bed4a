// One frame of a heavy survival run (HeavyRun.h), split into logic, collision and drawing.
// The world is rebuilt from scratch (same seed, same pushes) every kMeasuredFrames frames; the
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

#include "HeavyRun.h"
#include "platform/app/App.h"
#include "platform/app/AppSettings.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SoftwareRasterizer.h"
#include "scenes/Palette.h"
#include "scenes/Scenes.h"

using namespace platform;
namespace fs = std::filesystem;
using bench::HeavyRun;
using bench::kMeasuredFrames;
using bench::kSpawnInFrames;
using bench::kTargetScore;
using bench::TempSaves;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

enum class Drawing { None = 0, Software = 1, Gpu = 2 };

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

// The heavy frame; with `remap` every frame is also remapped to the colour-blind-safe palette
// (the player's setting), to set its cost against the plain frame in one run.
void HeavyFrame(benchmark::State& state, bool remap) {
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
          backend->SetColorRemap(remap ? game::palette::ColorBlindRemap() : nullptr);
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
  bench::SettledSurvival settled;
  std::unique_ptr<World>& world = settled.world;
  game::EnemySpawner* spawner = settled.spawner;
  auto& data = game::GameManager::instance->gameManagerData;
  while (data.score < kTargetScore) game::GameManager::instance->UpdateScore();
  std::vector<std::string> kinds;  // every kind the spawner knows, in turn
  if (spawner)
    for (const auto& tier : spawner->enemySpawnData)
      if (tier.enemyPrefabs)
        for (const std::string& name : *tier.enemyPrefabs)
          if (std::find(kinds.begin(), kinds.end(), name) == kinds.end()) kinds.push_back(name);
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
  benchmark::RegisterBenchmark("BM_HeavyFrame", [](benchmark::State& s) { HeavyFrame(s, false); })
      ->ArgName("draw")
      ->Arg(static_cast<int>(Drawing::None))
      ->Arg(static_cast<int>(Drawing::Software))
      ->Arg(static_cast<int>(Drawing::Gpu))
      ->UseManualTime()
      ->Iterations(frames)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_HeavyFrameColorBlind", [](benchmark::State& s) { HeavyFrame(s, true); })
      ->ArgName("draw")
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
