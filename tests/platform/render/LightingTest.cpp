// 2D lights: a dim global light darkens lit drawables, point lights brighten their area, unlit
// drawables and neutral light leave the picture alone.
#include "RenderFixture.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

class Lighting : public RenderFixture {
 protected:
  // Lays a white 20 x 20 floor centred on the origin, so a sampled floor pixel reads directly as
  // the light's level times 255.
  void SetUp() override {
    RenderFixture::SetUp();
    auto* floor = GameObject::Create("floor")->AddComponent<ShapeRenderer>();
    floor->Add(VectorShape::Polygon({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, Color(1, 1, 1, 1)));
  }
  Light2D* AddLight(Light2D::Type type, Vec2 at, float intensity) {
    GameObject* o = GameObject::Create("light");
    o->transform().SetPosition(at);
    auto* l = o->AddComponent<Light2D>();
    l->type = type;
    l->intensity = intensity;
    return l;
  }
};

TEST_F(Lighting, NeutralLightChangesNothing) {
  Render();
  auto unlit = pixels;
  AddLight(Light2D::Type::Global, {}, 1.0f);
  Render();
  EXPECT_EQ(pixels, unlit);
}

TEST_F(Lighting, DimGlobalLightDarkensAndPointLightBrightensItsArea) {
  AddLight(Light2D::Type::Global, {}, 0.25f);
  Render();
  // White times 0.25 gives 63.75, hence 64 with a little room for rounding.
  EXPECT_NEAR(WorldPixel({0, 0}).r, 64, 2);
  EXPECT_NEAR(WorldPixel({0, 0}).g, 64, 2);

  Light2D* lamp = AddLight(Light2D::Type::Point, {2, 1}, 1.0f);
  lamp->pointLightInnerRadius = 0.5f;
  lamp->pointLightOuterRadius = 2.0f;
  lamp->color = Color(1, 0.5f, 0, 1);
  Render();
  // The lamp sits at {2, 1}: rim is 1.2 units away, between the radii 0.5 and 2, while far is 5
  // units away and out of reach.
  Rgba centre = WorldPixel({2, 1}), rim = WorldPixel({3.2f, 1}), far = WorldPixel({-2, -2});
  EXPECT_EQ(centre.r, 255);            // 0.25 + 1 saturates
  EXPECT_NEAR(centre.g, 64 + 128, 3);  // the light's own colour
  EXPECT_NEAR(centre.b, 64, 2);
  EXPECT_GT(rim.r, 70);  // fading between the radii
  EXPECT_LT(rim.r, 250);
  EXPECT_NEAR(far.r, 64, 2);  // outside: only the global light

  // A disabled light must drop out at the next render, leaving the lamp's own centre at the global
  // level.
  lamp->SetEnabled(false);
  Render();
  EXPECT_NEAR(WorldPixel({2, 1}).r, 64, 2);
}

TEST_F(Lighting, UnlitDrawablesAndTheBackgroundStayBright) {
  AddLight(Light2D::Type::Global, {}, 0.1f);
  auto* spark = GameObject::Create("spark")->AddComponent<ShapeRenderer>();
  spark->Add(VectorShape::Circle({}, 0.5f, Color(0, 1, 0, 1)));
  spark->lit = false;
  Render();
  EXPECT_EQ(WorldPixel({0, 0}), (Rgba{0, 255, 0, 255}));
  // {2, 2} lies outside the spark's radius of 0.5, so this reads the floor: 0.1 * 255 = 25.5.
  EXPECT_NEAR(WorldPixel({2, 2}).r, 26, 2);
}

TEST_F(Lighting, NoGlobalLightMeansFullAmbientAndColouredGlobalTints) {
  AddLight(Light2D::Type::Point, {0, 0}, 1.0f);  // alone it cannot brighten past white
  Render();
  EXPECT_EQ(WorldPixel({3, 3}), (Rgba{255, 255, 255, 255}));
  // The global light's colour now takes the place of the full ambient: 0.5, 0 and 1 give 128, 0
  // and 255. Zero green also needs the point light to add nothing at {3, 3}.
  Light2D* global = AddLight(Light2D::Type::Global, {}, 1.0f);
  global->color = Color(0.5f, 0.0f, 1.0f, 1);
  Render();
  Rgba far = WorldPixel({3, 3});
  EXPECT_NEAR(far.r, 128, 2);
  EXPECT_EQ(far.g, 0);
  EXPECT_EQ(far.b, 255);
}

}  // namespace
}  // namespace rendertest
