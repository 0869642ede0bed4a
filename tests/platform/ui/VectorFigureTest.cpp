// Vector figures on the canvas: where their shapes land (canvas position, scale, rotation,
// units, y axis), their place in the hierarchy's drawing order, and their material colour.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/VectorFigure.h"

namespace {

using namespace uitest;

struct PlacementCase {
  const char* name;
  float rotation;  // on the parent, degrees
  bool yUp;
  float unitScale;
  Vec2 parentScale;
  Vec2 point;     // in shape units
  Vec2 expected;  // canvas pixels
};

class FigurePlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FigurePlacement, ShapePointsLandThroughPositionScaleRotationAndUnits) {
  const PlacementCase& c = GetParam();
  GameObject* parent = GameObject::Create("Parent", &root->transform());
  parent->transform().localPosition = {500, 900};
  parent->transform().localScale = c.parentScale;
  parent->transform().localRotation = c.rotation;
  GameObject* part = GameObject::Create("Part", &parent->transform());
  part->transform().localPosition = {10, 20};  // moved by the parent's scale, not its rotation
  auto* fig = part->AddComponent<VectorFigure>();
  fig->yUp = c.yUp;
  fig->unitScale = c.unitScale;
  fig->shapes.push_back(VectorShape::Polygon({c.point, {0, 0}, {0, 1}}, Color::White()));
  RecordingContext ctx = Draw();
  ASSERT_EQ(ctx.calls.size(), 1u);
  ASSERT_EQ(ctx.calls[0].op, "FillPolygon");
  Vec2 got = ctx.calls[0].points[0];
  EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
  EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FigurePlacement,
                         ::testing::Values(
                             // The part's origin is (500 + 10 * sx, 900 + 20 * sy).
                             PlacementCase{"plain", 0, false, 1, {1, 1}, {30, 40}, {540, 960}},
                             PlacementCase{"units and scale", 0, false, 2, {2, 1}, {30, 40}, {520 + 120, 920 + 80}},
                             PlacementCase{"y up", 0, true, 1, {1, 1}, {30, 40}, {540, 880}},
                             // A quarter turn counter-clockwise on screen: right becomes up, down becomes right.
                             PlacementCase{"quarter turn, x", 90, false, 1, {1, 1}, {30, 0}, {510, 890}},
                             PlacementCase{"quarter turn, y down", 90, false, 1, {1, 1}, {0, 30}, {540, 920}},
                             PlacementCase{"half turn, y up", 180, true, 1, {1, 1}, {0, 30}, {510, 950}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& p) {
                           std::string n = p.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

using VectorFigures = UiFixture;

TEST_F(VectorFigures, DrawInHierarchyOrderWithTheOtherWidgets) {
  // A panel behind, a figure on it, a label on top; the figure's child (a later part) after it.
  Image* back = Ui::MakeImage(root, "Back", {540, 960}, {400, 400}, Color::Black(), ImageShape::Rect);
  GameObject* body = GameObject::Create("Body", &back->gameObject()->transform());
  auto* fig = body->AddComponent<VectorFigure>();
  fig->shapes.push_back(VectorShape::Circle({0, 0}, 50, Color::White()));
  auto* eye = GameObject::Create("Eye", &body->transform())->AddComponent<VectorFigure>();
  eye->shapes.push_back(VectorShape::Line({{0, 0}, {5, 0}}, 2, Color::White()));
  Ui::MakeLabel(root, "Caption", {540, 1300}, "hello", 48, Color::White());

  RecordingContext ctx = Draw();
  std::vector<std::string> ops;
  for (const DrawCall& c : ctx.calls) ops.push_back(c.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"FillRect", "FillCircle", "Stroke", "Text"}));
  EXPECT_FLOAT_EQ(ctx.calls[1].size, 50.0f);

  // Switched off or on an inactive object: not drawn.
  fig->SetEnabled(false);
  eye->gameObject()->SetActive(false);
  EXPECT_EQ(Draw().calls.size(), 2u);
}

TEST_F(VectorFigures, TheColorPropertyIsTheMaterialColourThatTintsEveryShape) {
  auto* fig = GameObject::Create("Part", &root->transform())->AddComponent<VectorFigure>();
  fig->shapes.push_back(VectorShape::Circle({540, 960}, 10, Color(1, 0.5f, 1, 1)));
  Color read = Color::Clear();
  EXPECT_TRUE(fig->GetMaterialColor("_Color", read));
  EXPECT_EQ(read, Color::White());

  EXPECT_TRUE(fig->SetMaterialColor("_Color", Color(0.5f, 1, 0, 0.5f)));
  EXPECT_TRUE(fig->GetMaterialColor("_Color", read));
  EXPECT_EQ(read, Color(0.5f, 1, 0, 0.5f));
  RecordingContext ctx = Draw();
  ASSERT_EQ(ctx.calls.size(), 1u);
  EXPECT_EQ(ctx.calls[0].color, Color(0.5f, 0.5f, 0, 0.5f));

  // Another property name is not this material's: refused, nothing changes.
  EXPECT_FALSE(fig->SetMaterialColor("_EmissionColor", Color::Black()));
  EXPECT_FALSE(fig->GetMaterialColor("_EmissionColor", read));
  EXPECT_EQ(fig->color, Color(0.5f, 1, 0, 0.5f));

  // Fully transparent material: nothing drawn.
  fig->SetMaterialColor("_Color", Color::Clear());
  EXPECT_TRUE(Draw().calls.empty());
}

}  // namespace
