#pragma once
// Frames drawn on the GPU (SDL's offscreen driver) with looks, glows and texts kept in the sprite
// atlas or drawn without it, to hold one to the other.
#include <SDL2/SDL_rect.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace rendertest::gpuatlas {

constexpr int kW = 216, kH = 384;

struct Picture {
  std::vector<uint8_t> px;
  std::string renderer;
};

/// The last of `frames` frames of the world `build` makes, on the GPU (the offscreen driver),
/// with looks, glows and texts kept in the atlas or (`sprites` false) painted as triangles and
/// texts copied from their own textures. Empty without a GPU renderer.
inline Picture RenderGpu(bool sprites, const std::function<void()>& build, int frames = 2) {
  Picture out;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!sprites) setenv("SILKLOOP_SPRITES", "0", 1);
  RenderSettings s;
  s.width = kW;
  s.height = kH;
  std::string error;
  auto backend = RenderBackend::Create(s, &error);
  unsetenv("SILKLOOP_SPRITES");
  if (driver)
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  if (!backend || backend->rendererName() == "software") return out;
  out.renderer = backend->rendererName();
  backend->SetPostProcessing(false);
  World w;
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;  // 24 output pixels per unit
  cam->backgroundColor = Color(0.05f, 0.05f, 0.1f, 1);
  build();
  w.Step(1.0f / 60);
  for (int i = 0; i < frames; ++i) backend->RenderFrame(w);
  int width = 0, height = 0;
  if (!backend->ReadPixels(out.px, width, height) || width != kW || height != kH) out.px.clear();
  return out;
}

inline LambdaDrawable* AddDrawing(std::function<void(DrawContext&)> fn) {
  auto* d = GameObject::Create("drawing")->AddComponent<LambdaDrawable>();
  d->fn = std::move(fn);
  d->lit = false;
  return d;
}

struct Difference {
  int max = 0;
  int over = 0;  // pixels with a channel off by more than the tolerance
};

/// Output pixels of `a` and `b` compared outside the rectangle `skip`.
inline Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance,
                          SDL_Rect skip = {0, 0, 0, 0}) {
  Difference d;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    const int x = static_cast<int>(i / 4) % kW, y = static_cast<int>(i / 4) / kW;
    if (x >= skip.x && x < skip.x + skip.w && y >= skip.y && y < skip.y + skip.h) continue;
    int worst = 0;
    for (int k = 0; k < 3; ++k)
      worst = std::max(worst, std::abs(static_cast<int>(a[i + k]) - static_cast<int>(b[i + k])));
    d.max = std::max(d.max, worst);
    if (worst > tolerance) ++d.over;
  }
  return d;
}

#define SKIP_UNDER_ASAN()                                                           \
  do {                                                                              \
    if (kUnderAsan) GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit"; \
  } while (0)
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif

}  // namespace rendertest::gpuatlas
