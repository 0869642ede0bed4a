// The GPU path's post-processing at reduced sizes: the bloom (bright pass and blur at 1/2 to
// 1/8 of the output) still lies evenly over the whole output and centred on what glows, at odd
// sizes, letterboxed and pillarboxed, and after the window changes size; post-processing off
// adds nothing; the light map (a quarter of the view each way) lights the world point each light
// stands on, as the software path does; a lit run over unlit drawables is lit and composited
// wherever it drew (sprites, shapes, text), and the unlit drawables around it stay as they were.
//
// On SDL's offscreen video driver (EGL); skipped where there is no accelerated renderer, and
// under AddressSanitizer (Mesa's EGL keeps allocations to process exit).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/Light2D.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

/// A renderer on `driver` (nullptr where there is none or it is software), or the headless
/// software target.
std::unique_ptr<RenderBackend> MakeBackend(int w, int h, bool gpu, const char* driver = "offscreen") {
  RenderSettings rs;
  rs.width = w;
  rs.height = h;
  rs.headless = !gpu;
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  std::string saved = previous ? previous : "";
  if (gpu) setenv("SDL_VIDEODRIVER", driver, 1);
  std::string error;
  auto backend = RenderBackend::Create(rs, &error);
  if (gpu) {
    if (previous)
      setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    if (backend && backend->rendererName() == "software") backend.reset();
  }
  return backend;
}

struct Frame {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  Rgba At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1, -1};
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

Frame Draw(RenderBackend& backend, World& world) {
  Frame f;
  backend.RenderFrame(world);
  EXPECT_TRUE(backend.ReadPixels(f.px, f.w, f.h));
  return f;
}

constexpr float kCamSize = 8.0f;

Camera* AddCamera(Color background) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = kCamSize;
  cam->backgroundColor = background;
  return cam;
}

/// A point light at `at`, full strength within `inner` world units, none beyond `outer`.
void AddLamp(Vec2 at, float inner, float outer) {
  GameObject* lampObj = GameObject::Create("lamp");
  lampObj->transform().SetPosition(at);
  auto* lamp = lampObj->AddComponent<Light2D>();
  lamp->type = Light2D::Type::Point;
  lamp->pointLightInnerRadius = inner;
  lamp->pointLightOuterRadius = outer;
}

/// The output point under a world point (camera at the origin): the world fills the output
/// at the canvas' scale.
Vec2 ToOutput(Vec2 p, int w, int h) {
  Rect box = SdlRenderBackend::Letterbox(w, h);
  float ppu = 0.5f * box.h / kCamSize;
  return {0.5f * static_cast<float>(w) + p.x * ppu, 0.5f * static_cast<float>(h) - p.y * ppu};
}

Rgba AtWorld(const Frame& f, Vec2 p) {
  Vec2 o = ToOutput(p, f.w, f.h);
  return f.At(static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)));
}

struct Size {
  int w, h;
};
// Even 9:16, odd both ways, pillarboxed (wider), letterboxed (taller) and an odd wide one.
constexpr Size kSizes[] = {{216, 384}, {217, 387}, {300, 384}, {216, 450}, {331, 299}};

/// The bloom's checks on one frame size: a flat grey world gains the same glow on every pixel;
/// a white square's glow is centred on it; post-processing off adds nothing.
void CheckBloom(RenderBackend* backend, Size size) {
  SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
  {
    World world;
    Camera* cam = AddCamera(Color(0.6f, 0.6f, 0.6f, 1));
    world.Step(1.0f / 60);

    // A flat grey world: the bright pass keeps 0.6^4 (33 of 255), added twice (the tight and
    // the wide glow), on every pixel up to the edges and into the bands.
    backend->SetPostProcessing(true);
    Frame on = Draw(*backend, world);
    ASSERT_EQ(on.w, size.w);
    ASSERT_EQ(on.h, size.h);
    int lo = 255, hi = 0;
    for (int y = 0; y < on.h; ++y)
      for (int x = 0; x < on.w; ++x) {
        lo = std::min(lo, on.At(x, y).r);
        hi = std::max(hi, on.At(x, y).r);
      }
    EXPECT_GE(lo, 153 + 2 * 33 - 3);
    EXPECT_LE(hi, 153 + 2 * 33 + 3);
    // Off: the world as drawn.
    backend->SetPostProcessing(false);
    Frame off = Draw(*backend, world);
    EXPECT_EQ(off.At(0, 0), (Rgba{153, 153, 153, 255}));
    EXPECT_EQ(off.At(off.w - 1, off.h - 1), (Rgba{153, 153, 153, 255}));

    // A white square on black, off the centre: its glow is centred on it, and off there is none.
    cam->backgroundColor = Color::Black();
    const Vec2 at{1.5f, -2.5f};
    auto* square = GameObject::Create("square")->AddComponent<ShapeRenderer>();
    square->Add(VectorShape::Polygon({{at.x - 0.5f, at.y - 0.5f},
                                      {at.x + 0.5f, at.y - 0.5f},
                                      {at.x + 0.5f, at.y + 0.5f},
                                      {at.x - 0.5f, at.y + 0.5f}},
                                     Color::White()));
    backend->SetPostProcessing(true);
    Frame glow = Draw(*backend, world);
    backend->SetPostProcessing(false);
    Frame plain = Draw(*backend, world);
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < glow.h; ++y)
      for (int x = 0; x < glow.w; ++x) {
        const double g = glow.At(x, y).r - plain.At(x, y).r;
        sum += g;
        sx += g * (x + 0.5);
        sy += g * (y + 0.5);
      }
    ASSERT_GT(sum, 0.0);
    const Vec2 centre = ToOutput(at, size.w, size.h);
    EXPECT_NEAR(sx / sum, centre.x, 1.5);
    EXPECT_NEAR(sy / sum, centre.y, 1.5);
    EXPECT_GT(AtWorld(glow, {at.x - 0.8f, at.y}).r, 0);   // just outside the square
    EXPECT_EQ(AtWorld(plain, {at.x - 0.8f, at.y}).r, 0);  // nothing without post-processing
    EXPECT_EQ(AtWorld(glow, {-3.0f, 5.0f}).r, 0);         // far away nothing glows
  }
}

TEST(GpuBloom, LiesEvenlyOverTheWholeOutputCentredOnWhatGlowsAtEverySize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  for (Size size : kSizes) {
    auto backend = MakeBackend(size.w, size.h, true);
    if (!backend) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
    CheckBloom(backend.get(), size);
  }
}

TEST(GpuBloom, FollowsTheWindowWhenItChangesSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  // The offscreen driver's surface keeps its first size: a window on a display is needed.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  auto backend = MakeBackend(kSizes[0].w, kSizes[0].h, true, "x11");
  if (!backend) GTEST_SKIP() << "no GPU renderer on the display";
  for (Size size : {kSizes[1], kSizes[2], kSizes[0]}) {
    SDL_SetWindowSize(backend->window(), size.w, size.h);
    // The renderer takes the new size from the window's events.
    for (int i = 0; i < 50; ++i) {
      SDL_PumpEvents();
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(static_cast<SdlRenderBackend*>(backend.get())->renderer(), &w, &h);
      if (w == size.w && h == size.h) break;
      SDL_Delay(10);
    }
    // On a display the first frame after a resize may still go to the old buffer (the window's
    // drawable follows at the present): one frame, then the checks.
    {
      World world;
      AddCamera(Color::Black());
      backend->RenderFrame(world);
    }
    CheckBloom(backend.get(), size);
  }
}

TEST(GpuLightMap, APointLightLightsTheWorldPointItStandsOnAsTheSoftwarePathDoes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  for (Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Frame frames[2];
    for (int gpu = 0; gpu < 2; ++gpu) {
      auto backend = MakeBackend(size.w, size.h, gpu == 1);
      if (!backend) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
      backend->SetPostProcessing(false);
      World world;
      AddCamera(Color::Black());
      auto* floor = GameObject::Create("floor")->AddComponent<ShapeRenderer>();
      floor->Add(VectorShape::Polygon({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, Color::White()));
      GameObject::Create("global")->AddComponent<Light2D>()->intensity = 0.2f;
      AddLamp({1.3f, -2.1f}, 0.2f, 1.6f);
      world.Step(1.0f / 60);
      frames[gpu] = Draw(*backend, world);
    }
    const Frame& gpu = frames[1];
    const Vec2 at{1.3f, -2.1f};
    EXPECT_GE(AtWorld(gpu, at).r, 250);
    EXPECT_NEAR(AtWorld(gpu, {-3.0f, 4.0f}).r, 51, 2);  // the ambient light alone
    // Across the light's ramp, left and right, below and above, as the software path draws it
    // (the ramp falls about 7 levels a pixel there: a texel out of place is 28 levels off).
    for (float d : {0.6f, 0.9f, 1.2f}) {
      SCOPED_TRACE(d);
      const Vec2 points[4] = {{at.x - d, at.y}, {at.x + d, at.y}, {at.x, at.y - d}, {at.x, at.y + d}};
      for (Vec2 p : points) {
        EXPECT_NEAR(AtWorld(gpu, p).r, AtWorld(frames[0], p).r, 10) << p.x << "," << p.y;
      }
    }
  }
}

TEST(GpuLayer, ALitRunOverUnlitDrawablesIsLitWhereverItDrawsAndNowhereElse) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  const int w = 217, h = 387;
  Frame frames[2];
  for (int gpu = 0; gpu < 2; ++gpu) {
    auto backend = MakeBackend(w, h, gpu == 1);
    if (!backend) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
    backend->SetPostProcessing(false);
    World world;
    AddCamera(Color(0.1f, 0.1f, 0.2f, 1));
    // Lit floor, an unlit green band across it, then a lit run: a look kept as a sprite at
    // the top, shapes drawn every frame at the bottom, text at the left.
    auto* floor = GameObject::Create("floor")->AddComponent<ShapeRenderer>();
    floor->Add(VectorShape::Polygon({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, Color(0.8f, 0.8f, 0.8f, 1)));
    auto* band = GameObject::Create("band")->AddComponent<ShapeRenderer>();
    band->Add(VectorShape::Polygon({{-20, -7}, {20, -7}, {20, 7}, {-20, 7}}, Color(0, 1, 0, 1)));
    band->lit = false;
    band->sortingOrder = 1;
    auto* look = GameObject::Create("look")->AddComponent<ShapeRenderer>();
    look->Add(VectorShape::Circle({1.0f, 4.0f}, 0.8f, Color(1, 0, 0, 1)));
    look->sortingOrder = 2;
    auto* shapes = GameObject::Create("shapes")->AddComponent<LambdaDrawable>();
    shapes->fn = [](DrawContext& ctx) { ctx.FillCircle({-1.0f, -4.0f}, 0.8f, Color(0, 0, 1, 1)); };
    shapes->sortingOrder = 2;
    auto* text = GameObject::Create("text")->AddComponent<LambdaDrawable>();
    text->fn = [](DrawContext& ctx) { ctx.Text("WW", {-4.3f, 0.0f}, 0.8f, Color::White(), TextAlign::Left); };
    text->sortingOrder = 2;
    GameObject::Create("global")->AddComponent<Light2D>()->intensity = 0.5f;
    AddLamp({1.0f, 4.0f}, 0.3f, 1.5f);
    AddLamp({-1.0f, -4.0f}, 0.3f, 1.5f);
    world.Step(1.0f / 60);
    frames[gpu] = Draw(*backend, world);
  }
  const Frame &cpu = frames[0], &gpu = frames[1];
  // Every part of the run shows, lit as on the software path.
  EXPECT_GE(AtWorld(gpu, {1.0f, 4.0f}).r, 240);                                 // the sprite under its lamp
  EXPECT_GE(AtWorld(gpu, {-1.0f, -4.0f}).b, 240);                               // the shapes under theirs
  EXPECT_NEAR(AtWorld(gpu, {1.7f, 4.0f}).r, AtWorld(cpu, {1.7f, 4.0f}).r, 16);  // on the ramp
  // The text lies left of the other two, outside their bounds, on the band.
  int textPixels = 0;
  const Vec2 from = ToOutput({-5.0f, 1.0f}, w, h), to = ToOutput({-2.0f, -1.0f}, w, h);
  for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
    for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x)
      if (gpu.At(x, y).r > 60 && gpu.At(x, y).g < 200) ++textPixels;  // lit white text on green: dimmed
  EXPECT_GT(textPixels, 20);
  // Around the run the unlit band keeps its full green.
  EXPECT_EQ(AtWorld(gpu, {3.5f, -1.0f}), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(AtWorld(gpu, {2.5f, 4.0f}), (Rgba{0, 255, 0, 255}));
  // And the whole frame matches the software one but for edges.
  int differing = 0;
  for (size_t i = 0; i < gpu.px.size(); i += 4)
    for (int k = 0; k < 3; ++k)
      if (std::abs(static_cast<int>(gpu.px[i + k]) - static_cast<int>(cpu.px[i + k])) > 16) {
        ++differing;
        break;
      }
  EXPECT_LT(differing, static_cast<int>(gpu.px.size() / 4 / 50));
}

}  // namespace
}  // namespace rendertest
