// On the GPU a glow is one textured octagon from the looks' atlas, batched with the looks around
// it. It must look like the glow's ring of triangles (what the GPU draws with sprites off), keep
// its place in the drawing order across blend changes and plain shapes, and survive the atlas
// starting over in the middle of a frame.
#include "GpuAtlasFixture.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

using namespace gpuatlas;

constexpr Vec2 kGlowGrid[] = {{-3.3f, -6}, {-1.1f, -6}, {1.1f, -6}, {3.3f, -6}, {-3.3f, -3}, {-1.1f, -3}, {1.1f, -3},
                              {3.3f, -3},  {-3.3f, 0},  {-1.1f, 0}, {1.1f, 0},  {3.3f, 0},   {-3.3f, 3},  {-1.1f, 3},
                              {1.1f, 3},   {3.3f, 3},   {-3.3f, 6}, {-1.1f, 6}, {1.1f, 6},   {3.3f, 6}};

TEST(GpuGlow, LooksLikeItsTrianglesAndKeepsItsPlaceAmongShapesLooksAndBlendModes) {
  SKIP_UNDER_ASAN();
  // Glows from under a pixel to wider than the largest disc, in both blend modes, with plain
  // shapes and a look (a sprite) between them: each must cover what came before and be covered
  // by what comes after.
  auto build = [] {
    AddDrawing([](DrawContext& ctx) {
      ctx.Glow({-2.0f, 4.0f}, 2.5f, Color(1.0f, 0.6f, 0.2f, 0.9f));         // 120 px across
      ctx.FillRect({-3.0f, 3.0f, 2.0f, 3.0f}, Color(0.1f, 0.7f, 0.3f, 1));  // over the glow
      ctx.blend = BlendMode::Additive;
      ctx.Glow({-2.0f, 4.5f}, 0.8f, Color(0.3f, 0.5f, 1.0f, 1.0f));  // over the rectangle
      ctx.blend = BlendMode::Alpha;
      ctx.FillCircle({-1.5f, 4.5f}, 0.3f, Color(1, 1, 1, 1));       // over both
      ctx.Glow({2.0f, 4.0f}, 4.0f, Color(0.8f, 0.2f, 0.9f, 0.7f));  // 192 px: the largest disc enlarged
      for (int i = 0; i < 12; ++i)                                  // 1 to 12 px across
        ctx.Glow({-4.0f + 0.7f * static_cast<float>(i), -1.0f}, 0.02f + 0.02f * static_cast<float>(i),
                 Color(1, 1, 0.6f, 1));
    });
    GameObject* look = GameObject::Create("look");
    look->transform().SetPosition({2.0f, -4.0f});
    auto* shape = look->AddComponent<ShapeRenderer>();
    shape->Add(VectorShape::Circle({0, 0}, 1.2f, Color(0.9f, 0.3f, 0.3f, 1)));
    shape->Add(VectorShape::Ring({0, 0}, 0.8f, 0.15f, Color(1, 1, 1, 1)));
    AddDrawing([](DrawContext& ctx) {
      ctx.Glow({2.5f, -4.0f}, 1.0f, Color(0.2f, 1.0f, 0.8f, 0.8f));          // over the look
      ctx.FillRect({2.9f, -4.6f, 0.25f, 1.2f}, Color(0.2f, 0.2f, 0.9f, 1));  // over that glow
    });
  };
  Picture triangles = RenderGpu(false, build);
  if (triangles.px.empty()) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
  Picture quads = RenderGpu(true, build);
  ASSERT_EQ(quads.px.size(), triangles.px.size());
  // The disc is round where the triangles have facets, and smooth where a tiny glow's triangles
  // hit or miss pixel centres: a few levels apart; a glow in the wrong place in the order is off
  // by far more over whole areas.
  // The look is a sprite on one side and shapes on the other: its edges differ. Inside it, the
  // glow drawn after it shows on its flat fill, and the rectangle drawn after that glow is
  // untouched by it.
  const SDL_Rect look{122, 254, 68, 68};
  Difference d = Compare(quads.px, triangles.px, 12, look);
  EXPECT_LE(d.over, 30) << quads.renderer << " max " << d.max;
  EXPECT_LE(Compare(quads.px, triangles.px, 4, look).over, kW * kH / 100) << quads.renderer;
  auto at = [](const Picture& p, int x, int y) {
    const uint8_t* c = &p.px[(static_cast<size_t>(y) * kW + x) * 4];
    return Rgba{c[0], c[1], c[2], 255};
  };
  const Rgba glowOnLook = at(quads, 168, 288), glowOnShapes = at(triangles, 168, 288);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR((&glowOnLook.r)[k], (&glowOnShapes.r)[k], 12) << glowOnLook << " vs " << glowOnShapes;
  EXPECT_GT(glowOnLook.g, 140) << glowOnLook;  // the teal glow, not the red look alone
  EXPECT_EQ(at(quads, 181, 288), (Rgba{51, 51, 230, 255}));
}

TEST(GpuGlow, EveryGlowShowsWhenTheAtlasHasStartedOver) {
  SKIP_UNDER_ASAN();
  // 220 different looks of about 150 x 150 pixels fill the largest atlas more than once a frame,
  // so each frame starts it over; the glows drawn on top after them need their disc placed again
  // each frame, not read from where it was in an atlas that has since started over.
  auto build = [] {
    for (int i = 0; i < 220; ++i) {
      GameObject* o = GameObject::Create("look");
      o->transform().SetPosition({-3.0f + 0.03f * static_cast<float>(i % 200), -5.0f + 0.05f * static_cast<float>(i)});
      auto* s = o->AddComponent<ShapeRenderer>();
      const float r = 2.9f + 0.0005f * static_cast<float>(i);
      s->Add(VectorShape::Circle({0, 0}, r, Color(0.2f + 0.003f * static_cast<float>(i), 0.4f, 0.9f, 1)));
      s->Add(VectorShape::Ring({0, 0}, r * 0.6f, 0.2f, Color(1, 1, 1, 1)));
    }
    AddDrawing([](DrawContext& ctx) {
      for (const Vec2 at : kGlowGrid) ctx.Glow(at, 0.4f, Color(1.0f, 0.9f, 0.2f, 0.9f));
    })->sortingOrder = 10;
  };
  Picture triangles = RenderGpu(false, build, 1);
  if (triangles.px.empty()) GTEST_SKIP() << "no GPU renderer on the offscreen driver";
  // Three frames: the later ones find the disc placed in an atlas that has started over since.
  Picture quads = RenderGpu(true, build, 3);
  ASSERT_EQ(quads.px.size(), triangles.px.size());
  int matching = 0;
  for (const Vec2 at : kGlowGrid) {
    const int x = static_cast<int>(108.0f + 24.0f * at.x), y = static_cast<int>(192.0f - 24.0f * at.y);
    bool same = true;
    for (int k = 0; k < 3; ++k)
      same = same && std::abs(quads.px[(static_cast<size_t>(y) * kW + x) * 4 + k] -
                              triangles.px[(static_cast<size_t>(y) * kW + x) * 4 + k]) <= 16;
    matching += same ? 1 : 0;
  }
  EXPECT_GE(matching, static_cast<int>(std::size(kGlowGrid)) - 2) << quads.renderer;
}

}  // namespace
}  // namespace rendertest
