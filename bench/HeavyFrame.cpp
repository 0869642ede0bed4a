// Times the heavy survival frame (HeavyRun.h) with a plain clock instead of Google Benchmark, so
// the same program builds natively and for the web (tools/web/measure.sh runs both in one go).
// For each drawing mode it prints one line, milliseconds per frame:
//   heavy_frame draw=none|software frames=N logic_ms=L collision_ms=C draw_ms=D total_ms=T
// "software" draws every frame with the software rasteriser through the headless back-end (the
// same pixels on both builds; the page itself draws with WebGL).
// Usage: silkloop_heavy_frame [FRAMES]   (default 900, ten rebuild cycles)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "HeavyRun.h"
#include "platform/app/App.h"
#include "platform/render/RenderBackend.h"
#include "scenes/Scenes.h"

using namespace platform;

namespace {

void TimeFrames(int frames, bool draw) {
  std::unique_ptr<RenderBackend> backend;
  if (draw) {
    RenderSettings rs;
    rs.headless = true;
    std::string error;
    backend = RenderBackend::Create(rs, &error);
    if (!backend) {
      std::printf("heavy_frame draw=software failed: %s\n", error.c_str());
      return;
    }
  }
  bench::TempSaves saves;
  bench::HeavyRun run;
  StepProfile profile;
  double total = 0, collision = 0, drawing = 0;
  // Each cycle's frames are timed as one stretch: a browser's clock is coarse (0.1 ms in Chromium
  // without cross-origin isolation), far coarser than a frame without drawing. The split into
  // collision and drawing comes from the world's own per-step clock and shares that coarseness.
  for (int done = 0; done < frames;) {
    run.world.reset();  // the old world goes before the new one is made
    run.Rebuild();
    if (backend)
      run.world->renderCallback = [&] {
        backend->SetPostProcessing(App::PostProcessing());
        backend->RenderFrame(*run.world);
      };
    const int cycle = std::min(bench::kMeasuredFrames, frames - done);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cycle; ++i) {
      profile = {};
      run.world->profile = &profile;
      run.world->Step(bench::kHeavyFrame);
      run.world->profile = nullptr;
      collision += profile.collisionSeconds;
      drawing += profile.renderSeconds;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done += cycle;
  }
  run.world.reset();
  const double ms = 1000.0 / frames;
  std::printf("heavy_frame draw=%s frames=%d logic_ms=%.3f collision_ms=%.3f draw_ms=%.3f total_ms=%.3f\n",
              draw ? "software" : "none", frames, (total - collision - drawing) * ms, collision * ms, drawing * ms,
              total * ms);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  game::RegisterScenes();
  const int frames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 10 * bench::kMeasuredFrames;
  TimeFrames(frames, false);
  TimeFrames(frames, true);
  return 0;
}
