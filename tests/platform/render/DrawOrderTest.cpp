// World drawables are drawn in one order (sortingOrder, then creation order) whether they are
// lit or not: lighting tints each lit drawable, it does not move it to another pass.
#include "RenderFixture.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

class DrawOrder : public RenderFixture {
 protected:
  ShapeRenderer* AddSquare(Vec2 center, Color color, int order, bool lit) {
    auto* s = GameObject::Create("square")->AddComponent<ShapeRenderer>();
    s->Add(VectorShape::Polygon(
        {center + Vec2{-1, -1}, center + Vec2{1, -1}, center + Vec2{1, 1}, center + Vec2{-1, 1}}, color));
    s->sortingOrder = order;
    s->lit = lit;
    return s;
  }
  void SetGlobalLight(float intensity) { GameObject::Create("global")->AddComponent<Light2D>()->intensity = intensity; }
};

struct Layer {
  Color color;
  int order;
  bool lit;
};
struct OrderCase {
  const char* name;
  float light;                // global light intensity (1: neutral)
  std::vector<Layer> layers;  // created in this order, all covering the same spot
  Rgba expected;
};

TEST_F(DrawOrder, LitAndUnlitDrawablesShareOneOrder) {
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1), halfBlue(0, 0, 1, 0.5f);
  const OrderCase cases[] = {
      {"neutral light, lit above unlit", 1.0f, {{red, 1, false}, {green, 5, true}}, {0, 255, 0, 255}},
      {"neutral light, unlit above lit", 1.0f, {{green, 5, false}, {red, 1, true}}, {0, 255, 0, 255}},
      {"dim light, lit above unlit is dimmed", 0.5f, {{red, 1, false}, {green, 5, true}}, {0, 128, 0, 255}},
      {"dim light, unlit above lit stays bright", 0.5f, {{red, 1, true}, {green, 5, false}}, {0, 255, 0, 255}},
      {"same order: creation order", 0.5f, {{green, 0, true}, {red, 0, false}}, {255, 0, 0, 255}},
      // A translucent lit drawable between unlit ones: only its own colour is dimmed.
      {"lit glass over unlit", 0.5f, {{red, 1, false}, {halfBlue, 2, true}}, {128, 0, 64, 255}},
      {"unlit, lit glass, unlit glass",
       0.5f,
       {{red, 1, false}, {halfBlue, 2, true}, {Color(0, 1, 0, 0.5f), 3, false}},
       {64, 128, 32, 255}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Color::Black();
    if (c.light != 1.0f) SetGlobalLight(c.light);
    for (const Layer& l : c.layers) AddSquare({0, 0}, l.color, l.order, l.lit);
    Render();
    Rgba got = WorldPixel({0, 0});
    EXPECT_NEAR(got.r, c.expected.r, 2) << got;
    EXPECT_NEAR(got.g, c.expected.g, 2) << got;
    EXPECT_NEAR(got.b, c.expected.b, 2) << got;
  }
}

TEST_F(DrawOrder, BackgroundCountsAsLitAndOnlyTheLayerIsTouched) {
  camera->backgroundColor = Color(0.8f, 0.8f, 0.8f, 1);
  SetGlobalLight(0.5f);
  AddSquare({-2, 0}, Color(1, 0, 0, 1), 0, false);  // unlit first: the background is lit before it
  AddSquare({2, 0}, Color(0, 1, 0, 1), 1, true);    // a later lit run, in its own layer
  Render();
  EXPECT_NEAR(WorldPixel({0, 4}).r, 102, 2);  // background 204 x 0.5
  EXPECT_NEAR(WorldPixel({-2, 0}).r, 255, 1);
  EXPECT_NEAR(WorldPixel({2, 0}).g, 128, 2);
  EXPECT_NEAR(WorldPixel({2, 0}).r, 0, 1);  // the layer hid the background
}

}  // namespace
}  // namespace rendertest
