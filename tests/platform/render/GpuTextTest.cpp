// On the GPU a text is one quad from the sprite atlas, batched with the looks and glows around
// it. It must look like the text copied from its own texture, keep its place in the drawing
// order and blend mode, and show what it says now when its words change every frame.
#include <memory>
#include <string>

#include "GpuAtlasFixture.h"

namespace rendertest {
namespace {

using namespace gpuatlas;

bool DiffersFromBackground(const Picture& p, SDL_Rect area) {
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (p.px[(static_cast<size_t>(y) * kW + x) * 4] > 60) return true;
  return false;
}

TEST(GpuText, LooksLikeItsOwnTextureAndKeepsItsPlaceAmongShapesGlowsAndBlendModes) {
  SKIP_UNDER_ASAN();
  auto build = [] {
    AddDrawing([](DrawContext& ctx) {
      ctx.FillRect({-4.0f, 5.0f, 8.0f, 1.5f}, Color(0.2f, 0.3f, 0.6f, 1));
      ctx.Text("Silkloop 450", {0.0f, 5.75f}, 1.0f, Color(1, 0.9f, 0.3f, 1), TextAlign::Center);  // over the bar
      ctx.Glow({-2.0f, 5.75f}, 1.0f, Color(1, 0.2f, 0.2f, 0.9f));                                 // over the text
      ctx.FillRect({1.5f, 5.0f, 0.6f, 1.5f}, Color(0.1f, 0.8f, 0.2f, 1));                         // hides part of it
      ctx.alpha = 0.5f;
      ctx.Text("faded", {-4.0f, 2.0f}, 1.2f, Color(1, 1, 1, 1), TextAlign::Left);
      ctx.alpha = 1.0f;
      ctx.Glow({2.0f, 2.0f}, 1.5f, Color(0.2f, 0.5f, 1, 1));
      ctx.blend = BlendMode::Additive;
      ctx.Text("x3", {2.0f, 2.0f}, 1.5f, Color(0.9f, 0.9f, 0.2f, 0.8f), TextAlign::Right);  // adds onto the glow
      ctx.blend = BlendMode::Alpha;
      ctx.Text("Drag back and release", {0.0f, -3.0f}, 0.5f, Color(0.7f, 0.7f, 0.8f, 1), TextAlign::Center, false);
    });
  };
  Picture own = RenderGpu(false, build);
  if (own.px.empty()) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
  if (!DiffersFromBackground(own, {12, 130, 60, 28})) GTEST_SKIP() << "no font";
  Picture atlas = RenderGpu(true, build);
  ASSERT_EQ(atlas.px.size(), own.px.size());
  // The glows on one side are triangles, on the other discs: a few levels apart. A text out of
  // its place (under the bar, over the green rectangle or the red glow) is off by far more.
  Difference d = Compare(atlas.px, own.px, 12);
  EXPECT_LE(d.over, 40) << atlas.renderer << " max " << d.max;
  EXPECT_LE(Compare(atlas.px, own.px, 4).over, kW * kH / 100) << atlas.renderer;
  const size_t green = (static_cast<size_t>(192 - 24 * 5.75f) * kW + static_cast<size_t>(108 + 24 * 1.8f)) * 4;
  EXPECT_EQ((Rgba{atlas.px[green], atlas.px[green + 1], atlas.px[green + 2], 255}), (Rgba{26, 204, 51, 255}));
}

TEST(GpuText, ACounterThatChangesEveryFrameShowsItsLatestValue) {
  SKIP_UNDER_ASAN();
  // 300 frames: each value's sprite is used once and then forgotten while later ones take new
  // places in the atlas; the last frame must show the last value, from its own texels.
  auto build = [] {
    auto frame = std::make_shared<int>(0);
    AddDrawing([frame](DrawContext& ctx) {
      const int n = (*frame)++;
      ctx.Text(std::to_string(1000 + n * 7), {0.0f, 0.0f}, 2.0f, Color(1, 1, 1, 1), TextAlign::Center);
      ctx.Text("score", {0.0f, 2.5f}, 1.0f, Color(0.6f, 0.8f, 1, 1), TextAlign::Center);
    });
  };
  Picture own = RenderGpu(false, build, 300);
  if (own.px.empty()) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
  if (!DiffersFromBackground(own, {60, 170, 100, 40})) GTEST_SKIP() << "no font";
  Picture atlas = RenderGpu(true, build, 300);
  ASSERT_EQ(atlas.px.size(), own.px.size());
  Difference d = Compare(atlas.px, own.px, 12);
  EXPECT_LE(d.over, 10) << atlas.renderer << " max " << d.max;
}

}  // namespace
}  // namespace rendertest
