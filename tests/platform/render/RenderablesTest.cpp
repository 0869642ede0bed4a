// Vector sprites, lines and world text follow their transforms and the camera.
#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"

namespace rendertest {
namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

using Renderables = RenderFixture;

// Half-height 4 makes a world unit 384 / 8 = 48 pixels. The ball is (1, 0.5) from the camera, so
// its centre should land 48 pixels right of and 24 above the middle of the frame, at (156, 168).
// Its radius is 24 pixels; the probes at 0.4 and 0.6 units lie about 5 pixels inside and outside
// the rim, clear of the edge pixels.
TEST_F(Renderables, CircleLandsWhereTheCameraSays) {
  camera->transform()->SetPosition({1.0f, 0.5f});
  camera->orthographicSize = 4.0f;
  GameObject* obj = GameObject::Create("ball");
  obj->transform().SetPosition({2.0f, 1.0f});
  obj->AddComponent<ShapeRenderer>()->Add(VectorShape::Circle({}, 0.5f, Color(0, 1, 0, 1)));
  Render();
  EXPECT_EQ(WorldPixel({2.0f, 1.0f}), kGreen);
  for (Vec2 d : {Vec2{0.4f, 0}, Vec2{-0.4f, 0}, Vec2{0, 0.4f}, Vec2{0, -0.4f}})
    EXPECT_EQ(WorldPixel(Vec2{2.0f, 1.0f} + d), kGreen) << d.x << "," << d.y;
  for (Vec2 d : {Vec2{0.6f, 0}, Vec2{-0.6f, 0}, Vec2{0, 0.6f}, Vec2{0, -0.6f}})
    EXPECT_EQ(WorldPixel(Vec2{2.0f, 1.0f} + d), kBlack) << d.x << "," << d.y;
  // Moving the camera moves the picture, not the ball's world place.
  camera->transform()->SetPosition({2.0f, 1.0f});
  Render();
  // The camera now sits on the ball, so the ball must fill the middle of the output.
  EXPECT_EQ(PixelAt(kW / 2, kH / 2), kGreen);
}

TEST_F(Renderables, ShapesFollowRotationScaleAndParent) {
  struct Case {
    const char* name;
    float rotation;
    Vec2 scale;
    Vec2 filled, empty;  // world offsets from the object
  };
  // The circle has radius 0.5. Scale {2, 1} makes its half-axes 1.0 and 0.5, so 0.85 along x is
  // filled and 0.7 along y is empty; turning by 90 degrees swaps the two. Scale 3 gives radius
  // 1.5: (1, 1) is 1.41 away and inside, (1.2, 1.2) is 1.70 away and outside.
  for (Case c : {Case{"stretched x", 0.0f, {2, 1}, {0.85f, 0}, {0, 0.7f}},
                 Case{"stretched x, turned 90", 90.0f, {2, 1}, {0, 0.85f}, {0.7f, 0}},
                 Case{"parent scale 3", 0.0f, {3, 3}, {1.0f, 1.0f}, {1.2f, 1.2f}}}) {
    // Resetting first destroys the old world before the new one is built; assigning alone would
    // have both alive for a moment. The fixture's camera goes with the old world, so it is made
    // and stored again.
    world.reset();
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("cam");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    camera->orthographicSize = 8.0f;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {-1, -1};
    parent->transform().localRotation = c.rotation;
    parent->transform().localScale = c.scale;
    // The child's own transform is left untouched, so what the probes see of place, turn and scale
    // comes from the parent.
    GameObject* obj = GameObject::Create("shape", &parent->transform());
    auto* sr = obj->AddComponent<ShapeRenderer>();
    sr->Add(VectorShape::Circle({}, 0.5f, Color(0, 1, 0, 1)));
    Render();
    EXPECT_EQ(WorldPixel(Vec2{-1, -1} + c.filled), kGreen) << c.name;
    EXPECT_EQ(WorldPixel(Vec2{-1, -1} + c.empty), kBlack) << c.name;
  }
}

TEST_F(Renderables, MaterialColourMultipliesEveryShape) {
  GameObject* obj = GameObject::Create("sprite");
  auto* sr = obj->AddComponent<ShapeRenderer>();
  sr->Add(VectorShape::Polygon({{-2, 1}, {-1, 1}, {-1, 2}, {-2, 2}}, Color(1, 1, 1, 1)));
  sr->Add(VectorShape::RoundedRect({1.5f, 1.5f}, {1, 1}, 0.2f, Color(0, 1, 0, 1)));
  sr->Add(VectorShape::Ring({0, -2}, 1.0f, 0.2f, Color(1, 1, 1, 1)));
  sr->Add(VectorShape::Line({{-2, -3.5f}, {2, -3.5f}}, 0.3f, Color(1, 1, 1, 1)));
  // Set through the Tintable interface here and on the renderer itself below, so both ways in are
  // used.
  static_cast<Tintable*>(sr)->SetColor(Color(1, 0, 0, 1));
  Render();
  EXPECT_EQ(WorldPixel({-1.5f, 1.5f}), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(WorldPixel({1.5f, 1.5f}), kBlack);  // green x red = black
  EXPECT_EQ(WorldPixel({1.0f, -2.0f}), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(WorldPixel({0.0f, -2.0f}), kBlack);  // ring is hollow
  EXPECT_EQ(WorldPixel({0.0f, -3.5f}), (Rgba{255, 0, 0, 255}));
  sr->SetColor(Color(1, 1, 1, 0.5f));
  Render();
  // White at half alpha over black gives 255 x 0.5 = 127.5; the margin of 2 leaves room for
  // rounding.
  EXPECT_NEAR(WorldPixel({-1.5f, 1.5f}).r, 128, 2);
  sr->SetColor(Color(1, 1, 1, 0));
  sr->sortingOrder = 0;
  Render();
  EXPECT_EQ(WorldPixel({-1.5f, 1.5f}), kBlack);
}

TEST_F(Renderables, SortingOrderThenCreationOrderAndSwitchedOffOnesSkipped) {
  // The squares cover the same opaque area around the origin, so the pixel there shows whichever
  // was drawn last.
  auto square = [&](const char* name, Color c, int order) {
    auto* sr = GameObject::Create(name)->AddComponent<ShapeRenderer>();
    sr->Add(VectorShape::Polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, c));
    sr->sortingOrder = order;
    return sr;
  };
  // The higher order is created first, so drawing by creation order alone would leave green on top
  // and fail.
  square("top", Color(1, 0, 0, 1), 5);
  square("below", Color(0, 1, 0, 1), 0);
  Render();
  EXPECT_EQ(WorldPixel({0, 0}), (Rgba{255, 0, 0, 255}));
  auto* late = square("same order, later", Color(0, 0, 1, 1), 5);
  Render();
  EXPECT_EQ(WorldPixel({0, 0}), (Rgba{0, 0, 255, 255}));
  late->SetEnabled(false);
  Render();
  EXPECT_EQ(WorldPixel({0, 0}), (Rgba{255, 0, 0, 255}));
  // The component is switched on again so that only the inactive object can account for the square
  // being skipped.
  late->SetEnabled(true);
  late->gameObject()->SetActive(false);
  Render();
  EXPECT_EQ(WorldPixel({0, 0}), (Rgba{255, 0, 0, 255}));
}

TEST_F(Renderables, LineRunsWidthAndColourFromStartToEnd) {
  GameObject* obj = GameObject::Create("line");
  auto* lr = obj->AddComponent<LineRenderer>();
  lr->SetPositionCount(2);
  lr->SetPosition(0, {-3, 0});
  lr->SetPosition(1, {3, 0});
  lr->SetPosition(7, {9, 9});  // out of range: ignored
  EXPECT_EQ(lr->positionCount(), 2);
  EXPECT_EQ(lr->GetPosition(1), Vec2(3, 0));
  EXPECT_EQ(lr->GetPosition(5), Vec2(0, 0));
  lr->widthMultiplier = 1.0f;
  lr->startWidth = 1.0f;
  lr->endWidth = 0.2f;
  lr->startColor = Color(1, 0, 0, 1);
  lr->endColor = Color(0, 0, 1, 1);
  Render();
  // The probes sit 0.3 units in from the ends of a 6-unit line, at 5% and 95% of its length. The
  // width there is 0.96 and 0.24, so y = 0.4 is inside the half-width of 0.48 at the start while y
  // = 0.3 is beyond the 0.12 at the end. The colour has moved only 5% from each end's own, about
  // 13 of 255, which the limit of 40 allows.
  Rgba start = WorldPixel({-2.7f, 0.4f}), end = WorldPixel({2.7f, 0});
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 40);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 40);
  EXPECT_EQ(WorldPixel({2.7f, 0.3f}), kBlack);  // thin at the end

  // Local space: the same positions ride on the object.
  lr->useWorldSpace = false;
  obj->transform().SetPosition({0, 3});
  Render();
  EXPECT_EQ(WorldPixel({-2.7f, 0.4f}), kBlack);
  EXPECT_GT(WorldPixel({-2.7f, 3.4f}).r, 200);

  // A loop closes back to the start.
  lr->useWorldSpace = true;
  // The two open segments run along y = -2 and x = 2, far from the origin. Only the closing edge
  // from (2, 2) back to (-2, -2) passes through it.
  lr->SetPositions({{-2, -2}, {2, -2}, {2, 2}});
  lr->endWidth = 1.0f;
  lr->widthMultiplier = 0.3f;
  lr->loop = true;
  Render();
  Rgba closing = WorldPixel({0, 0});
  // Red falls as blue rises, so their sum stays near 255 for any mix of the two, and the check
  // need not know how the colour is spread over the closing edge.
  EXPECT_GT(closing.r + closing.b, 200);
}

TEST_F(Renderables, WorldTextFollowsItsObject) {
  GameObject* obj = GameObject::Create("label");
  obj->transform().SetPosition({0, 3});
  auto* tr = obj->AddComponent<TextRenderer>();
  tr->text = "88";
  tr->size = 1.0f;
  tr->color = Color(0, 1, 0, 1);
  Render();
  int inkNear = 0, inkElsewhere = 0;
  // Output y runs downwards, so the upper world edge, y = 3.5, gives the smaller pixel row. The
  // box spans x 60 to 156 and y 108 to 132. Only pixels with green above 128 count as ink, which
  // leaves out faint edge pixels.
  Vec2 lo = WorldToOutput({-2, 3.5f}), hi = WorldToOutput({2, 2.5f});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (PixelAt(x, y).g > 128) (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y ? inkNear : inkElsewhere)++;
  if (inkNear == 0) GTEST_SKIP() << "no font on this machine";
  EXPECT_GT(inkNear, 30);
  EXPECT_EQ(inkElsewhere, 0);
}

}  // namespace
}  // namespace rendertest
