// Looks kept as sprites: the quad shows what painting the shapes shows, under any transform and
// tint; one sprite serves every object with the same look; a changed look is painted anew; and
// looks no longer drawn are forgotten.
#include <cmath>

#include "RenderFixture.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

class LookSprites : public RenderFixture {
 protected:
  /// A look with a fill, an outline, a stroke and a glow, off centre so that turning shows.
  ShapeRenderer* AddLook(Vec2 at, float rotation, Vec2 scale, Color tint) {
    GameObject* o = GameObject::Create("look");
    o->transform().SetPosition(at);
    o->transform().localRotation = rotation;
    o->transform().localScale = scale;
    auto* s = o->AddComponent<ShapeRenderer>();
    s->Add(VectorShape::Glow({0, 0}, 1.6f, Color(1, 0.5f, 0.2f, 0.5f)));
    s->Add(VectorShape::Polygon({{-0.8f, -0.5f}, {0.9f, -0.4f}, {0.2f, 0.9f}}, Color(1, 0.3f, 0.3f, 1)));
    s->Add(VectorShape::Ring({0.9f, 0.9f}, 0.35f, 0.08f, Color(1, 1, 1, 0.8f)));
    s->Add(VectorShape::Line({{-0.9f, 0.8f}, {0.9f, 1.1f}}, 0.1f, Color(0.3f, 1, 0.6f, 1)));
    s->color = tint;
    return s;
  }
  std::vector<uint8_t> RenderWithSprites(bool on) {
    backend->SetLookSprites(on);
    Render();
    return pixels;
  }
};

/// Mean and largest channel difference between two frames.
std::pair<double, int> Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    sum += d;
    worst = std::max(worst, d);
  }
  return {sum / static_cast<double>(a.size()), worst};
}

TEST_F(LookSprites, TheQuadShowsWhatTheShapesShow) {
  struct Case {
    const char* name;
    float rotation;
    Vec2 scale;
    Color tint;
  };
  const Case cases[] = {
      {"plain", 0.0f, {1, 1}, Color::White()},       {"turned", 33.0f, {1, 1}, Color::White()},
      {"grown", 0.0f, {1.7f, 1.7f}, Color::White()}, {"stretched and turned", 70.0f, {1.6f, 0.6f}, Color::White()},
      {"mirrored", 0.0f, {-1, 1}, Color::White()},   {"tinted and faded", 10.0f, {1, 1}, Color(0.4f, 0.8f, 1.0f, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Color(0.05f, 0.06f, 0.12f, 1);
    ShapeRenderer* look = AddLook({0.37f, -0.21f}, c.rotation, c.scale, c.tint);
    const Vec2 insideFill = look->transform()->TransformPoint({0.0f, -0.1f});
    std::vector<uint8_t> shapes = RenderWithSprites(false);
    std::vector<uint8_t> sprite = RenderWithSprites(true);
    auto [mean, worst] = Difference(shapes, sprite);
    // Resampling softens edges by a fraction of a pixel; the look itself must not change.
    EXPECT_LT(mean, 0.5) << "worst " << worst;
    // Inside the fill, away from its edges, the same colour either way.
    Rgba inShapes, inSprite;
    pixels = shapes;
    inShapes = WorldPixel(insideFill);
    pixels = sprite;
    inSprite = WorldPixel(insideFill);
    EXPECT_NEAR(inShapes.r, inSprite.r, 3);
    EXPECT_NEAR(inShapes.g, inSprite.g, 3);
    EXPECT_NEAR(inShapes.b, inSprite.b, 3);
  }
}

TEST_F(LookSprites, OneSpriteALookAndAChangedLookIsPaintedAnew) {
  ShapeRenderer* a = AddLook({-2, 0}, 0, {1, 1}, Color::White());
  ShapeRenderer* b = AddLook({2, 3}, 45, {1, 1}, Color(0.5f, 1, 1, 1));  // turned and tinted: same sprite
  backend->SetLookSprites(true);
  Render();
  EXPECT_EQ(backend->LookSpriteCount(), 1u);

  // A changed shape is a new look: the picture follows it.
  a->EditShapes()[1].color = Color(0, 0, 1, 1);
  Render();
  EXPECT_EQ(backend->LookSpriteCount(), 2u);
  Rgba fill = WorldPixel({-2.1f, 0.0f});
  EXPECT_GT(fill.b, 200) << fill;
  EXPECT_LT(fill.r, 60) << fill;

  // Looks not drawn for a while are let go.
  b->SetEnabled(false);
  for (int i = 0; i < 200; ++i) backend->RenderFrame(*world);
  EXPECT_EQ(backend->LookSpriteCount(), 1u);
}

TEST_F(LookSprites, HalosStayAroundTheLookWithPostProcessing) {
  AddLook({0, 0}, 0, {1, 1}, Color::White());
  backend->SetPostProcessing(true);
  std::vector<uint8_t> shapes = RenderWithSprites(false);
  std::vector<uint8_t> sprite = RenderWithSprites(true);
  auto [mean, worst] = Difference(shapes, sprite);
  EXPECT_LT(mean, 0.5) << "worst " << worst;
  // The halo reaches beyond the glow (1.6 units).
  pixels = sprite;
  EXPECT_GT(WorldPixel({1.8f, 0}).r, 3);
}

}  // namespace
}  // namespace rendertest
