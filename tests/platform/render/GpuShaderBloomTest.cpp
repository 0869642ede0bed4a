// The bloom in our own shaders (OpenGL renderer) against the renderer's fixed passes
// (SILKLOOP_GL_POST=0): the same picture within a few levels, bright strokes on the dark floor,
// with and without a light map, at odd sizes; the renderer draws right after it (its GL state
// is put back: a frame without post-processing is byte for byte the fixed one's); a screenshot
// reads back the bloomed frame; and after the window changes size the two still agree.
//
// Skipped without an OpenGL renderer (offscreen EGL, or a display for the resize), and under
// AddressSanitizer (Mesa's EGL keeps allocations to process exit).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/render/Light2D.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

/// An accelerated back-end on `driver`, with the shader bloom or with the fixed passes; nullptr
/// where the renderer is not OpenGL.
std::unique_ptr<SdlRenderBackend> MakeGl(int w, int h, bool shaders, const char* driver) {
  RenderSettings rs;
  rs.width = w;
  rs.height = h;
  rs.headless = false;
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", driver, 1);
  if (!shaders) setenv("SILKLOOP_GL_POST", "0", 1);
  std::string error;
  auto backend = RenderBackend::Create(rs, &error);
  unsetenv("SILKLOOP_GL_POST");
  if (previous)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  if (!backend || backend->rendererName() != "opengl") {
    std::printf("no OpenGL renderer on %s: %s\n", driver, backend ? backend->rendererName().c_str() : error.c_str());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(static_cast<SdlRenderBackend*>(backend.release()));
}

struct Frame {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
};

Frame Draw(RenderBackend& backend, World& world, bool post) {
  backend.SetPostProcessing(post);
  backend.RenderFrame(world);
  Frame f;
  EXPECT_TRUE(backend.ReadPixels(f.px, f.w, f.h));
  return f;
}

struct Difference {
  int max = 0;
  double mean = 0;
};

Difference Compare(const Frame& a, const Frame& b) {
  Difference d;
  EXPECT_EQ(a.w, b.w);
  EXPECT_EQ(a.h, b.h);
  if (a.px.size() != b.px.size() || a.px.empty()) return {255, 255};
  double sum = 0;
  for (size_t i = 0; i < a.px.size(); ++i) {
    int e = std::abs(static_cast<int>(a.px[i]) - static_cast<int>(b.px[i]));
    d.max = std::max(d.max, e);
    sum += e;
  }
  d.mean = sum / static_cast<double>(a.px.size());
  return d;
}

/// Bright strokes of every hue, a full-strength disc and thin lines on the night floor; with
/// `lights` a dim global light and a lamp over part of it (the light map is drawn first).
void BuildWorld(bool lights) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;
  cam->backgroundColor = Color(0.04f, 0.06f, 0.12f, 1);
  auto* strokes = GameObject::Create("strokes")->AddComponent<LambdaDrawable>();
  strokes->fn = [](DrawContext& ctx) {
    // A glow first and last: the renderer's first draw of the next frame takes the program it
    // last used before the bloom, so a program the bloom left bound would draw it.
    ctx.Glow({2.5f, -6.0f}, 0.6f, Color(0.3f, 0.6f, 1, 1));
    const Color hues[] = {Color::White(), Color(0, 1, 1, 1), Color(1, 0.2f, 0.8f, 1), Color(1, 0.9f, 0.1f, 1)};
    for (int i = 0; i < 4; ++i) {
      float y = -5.0f + 3.0f * static_cast<float>(i);
      ctx.Stroke({{-3.5f, y}, {3.5f, y + 1.3f}}, 0.12f + 0.1f * static_cast<float>(i), hues[i], false);
    }
    ctx.FillCircle({1.7f, 5.2f}, 0.7f, Color::White());
    ctx.Stroke({{-4.0f, -7.0f}, {4.0f, 7.0f}}, 0.04f, Color(0.5f, 1, 0.5f, 1), false);
    ctx.Glow({-2.0f, 3.0f}, 0.8f, Color(1, 0.5f, 0.2f, 1));
  };
  if (lights) {
    GameObject::Create("global")->AddComponent<Light2D>()->intensity = 0.35f;
    GameObject* lampObj = GameObject::Create("lamp");
    lampObj->transform().SetPosition({-1.0f, 1.0f});
    auto* lamp = lampObj->AddComponent<Light2D>();
    lamp->type = Light2D::Type::Point;
    lamp->pointLightInnerRadius = 0.5f;
    lamp->pointLightOuterRadius = 4.0f;
  }
}

// The shader's fourth power is taken in floating point, the fixed passes round to bytes after
// each square; the filtering is the same. A few levels apart at most, and next to none on
// average.
constexpr int kMaxLevels = 3;
constexpr double kMeanLevels = 0.15;

TEST(GpuShaderBloom, HoldsTheFixedBloomsPictureAndLeavesTheRendererAsItFoundIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  struct Case {
    int w, h;
    bool lights;
  };
  for (Case c : {Case{216, 384, false}, Case{217, 387, true}, Case{331, 299, false}, Case{300, 384, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.lights ? " lit" : ""));
    auto shader = MakeGl(c.w, c.h, true, "offscreen");
    if (!shader) GTEST_SKIP() << "no OpenGL renderer on the offscreen driver";
    World world;
    BuildWorld(c.lights);
    world.Step(1.0f / 60);
    Frame viaShader = Draw(*shader, world, true);
    ASSERT_TRUE(shader->shaderBloom()) << "the shaders did not take the bloom";
    Frame after = Draw(*shader, world, false);
    // A screenshot draws the frame again (bloom and all) and reads it back.
    const std::string shot =
        (std::filesystem::temp_directory_path() / ("silkloop_shader_bloom_" + std::to_string(c.w) + ".png")).string();
    shader->SetPostProcessing(true);
    ASSERT_TRUE(shader->SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    std::filesystem::remove(shot);
    Frame reread;
    ASSERT_TRUE(shader->ReadPixels(reread.px, reread.w, reread.h));
    EXPECT_EQ(Compare(reread, viaShader).max, 0);
    shader.reset();

    auto fixed = MakeGl(c.w, c.h, false, "offscreen");
    ASSERT_TRUE(fixed);
    Frame viaFixed = Draw(*fixed, world, true);
    EXPECT_FALSE(fixed->shaderBloom());
    Frame afterFixed = Draw(*fixed, world, false);

    Difference d = Compare(viaShader, viaFixed);
    EXPECT_LE(d.max, kMaxLevels);
    EXPECT_LE(d.mean, kMeanLevels);
    // The glow is there at all: the bloomed frame is brighter than the plain one.
    EXPECT_GT(Compare(viaShader, after).mean, 0.5);
    // The renderer's next draws (a frame straight to the window) are the fixed path's bytes.
    EXPECT_EQ(Compare(after, afterFixed).max, 0);
  }
}

TEST(GpuShaderBloom, StillHoldsTheFixedBloomAfterTheWindowChangesSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const int sizes[][2] = {{216, 384}, {251, 331}, {180, 320}};
  std::vector<Frame> frames[2];
  for (int shaders = 0; shaders < 2; ++shaders) {
    auto backend = MakeGl(sizes[0][0], sizes[0][1], shaders == 1, "x11");
    if (!backend) GTEST_SKIP() << "no OpenGL renderer on the display";
    World world;
    BuildWorld(true);
    world.Step(1.0f / 60);
    for (const auto& size : sizes) {
      SDL_SetWindowSize(backend->window(), size[0], size[1]);
      for (int i = 0; i < 50; ++i) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(backend->renderer(), &w, &h);
        if (w == size[0] && h == size[1]) break;
        SDL_Delay(10);
      }
      backend->RenderFrame(world);  // the window's drawable follows at the present
      frames[shaders].push_back(Draw(*backend, world, true));
      EXPECT_EQ(backend->shaderBloom(), shaders == 1);
    }
  }
  for (size_t i = 0; i < frames[0].size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[1][i].w, sizes[i][0]);
    EXPECT_EQ(frames[1][i].h, sizes[i][1]);
    Difference d = Compare(frames[1][i], frames[0][i]);
    EXPECT_LE(d.max, kMaxLevels);
    EXPECT_LE(d.mean, kMeanLevels);
  }
}

}  // namespace
}  // namespace rendertest
