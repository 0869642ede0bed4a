// Canvas geometry, drawing order and alpha, and what the state dump sees.
#include <cmath>

#include "UiTestSupport.h"

namespace uitest {
namespace {

class CanvasTest : public UiFixture {};

// x and y are the top-left corner, while widgets are placed by their centre: a 200 by 100 image at
// (540, 960) gives (440, 910).
void ExpectRect(Rect r, Rect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.w, want.w);
  EXPECT_FLOAT_EQ(r.h, want.h);
}

TEST_F(CanvasTest, RectsFollowParentCentresAndScales) {
  Image* panel = Ui::MakeImage(root, "Panel", {540, 960}, {200, 100}, Color::White(), ImageShape::Rect);
  GameObject* p = panel->gameObject();
  Image* child = Ui::MakeImage(p, "Child", {50, -20}, {20, 10}, Color::White(), ImageShape::Rect);
  GameObject* c = child->gameObject();
  GameObject* grandchild = Ui::MakeImage(c, "Grand", {10, 0}, {4, 4}, Color::White(), ImageShape::Rect)->gameObject();

  ExpectRect(Ui::CanvasRect(*p), {440, 910, 200, 100});
  // The offset counts from the parent's centre: (540 + 50, 960 - 20) is (590, 940), and taking off
  // half of 20 by 10 gives (580, 935).
  ExpectRect(Ui::CanvasRect(*c), {580, 935, 20, 10});
  ExpectRect(Ui::CanvasRect(*grandchild), {598, 938, 4, 4});

  // Scaling the parent scales its rect, its children's offsets and their sizes.
  p->transform().localScale = {2, 2};
  ExpectRect(Ui::CanvasRect(*p), {340, 860, 400, 200});
  ExpectRect(Ui::CanvasRect(*c), {620, 910, 40, 20});
  // Scale carries down the tree: the child's centre is now (640, 920), 10 * 2 more on x gives 660,
  // and an 8 by 8 rect around that starts at (656, 916).
  ExpectRect(Ui::CanvasRect(*grandchild), {656, 916, 8, 8});

  // A mirrored parent mirrors offsets; sizes stay positive.
  p->transform().localScale = {-1, 1};
  ExpectRect(Ui::CanvasRect(*c), {480, 935, 20, 10});

  // The canvas object itself is placed from the canvas origin; its world parents do not count.
  GameObject* world_parent = GameObject::Create("WorldThing");
  world_parent->transform().localPosition = {5000, 5000};
  root->transform().SetParent(&world_parent->transform(), false);
  p->transform().localScale = {1, 1};
  root->transform().localPosition = {100, 0};
  root->transform().localScale = {0.5f, 0.5f};
  // The root's own position and scale do count: the centre is 100 + 540 * 0.5 = 370 and 960 * 0.5
  // = 480, and the size halves to 100 by 50. Adding the world parent's 5000 would put it far away.
  ExpectRect(Ui::CanvasRect(*p), {320, 455, 100, 50});
  EXPECT_EQ(Ui::CanvasOf(*grandchild), canvas);
  // An object above the canvas in the hierarchy does not belong to it.
  EXPECT_EQ(Ui::CanvasOf(*world_parent), nullptr);
}

TEST_F(CanvasTest, DegenerateTransformsGiveFiniteEmptyRects) {
  GameObject* p = Ui::MakeImage(root, "P", {NAN, 10}, {-50, INFINITY}, Color::White(), ImageShape::Rect)->gameObject();
  // NaN compares false with everything, so it can slip through a plain clamp. INFINITY times a
  // scale of 0 is NaN too, so both axes of the size meet it here.
  p->transform().localScale = {NAN, 0};
  Rect r = Ui::CanvasRect(*p);
  EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
  EXPECT_EQ(r.w, 0);
  EXPECT_EQ(r.h, 0);
  EXPECT_TRUE(Draw().calls.empty());
}

TEST_F(CanvasTest, DrawsParentsBeforeChildrenAndCanvasesBySortingOrder) {
  Canvas* front = Ui::MakeCanvas("Front", 5);
  Ui::MakeLabel(front->gameObject(), "F", {100, 100}, "front", 40, Color::White());
  GameObject* a = Ui::MakeLabel(root, "A", {540, 200}, "a", 40, Color::White())->gameObject();
  Ui::MakeLabel(a, "A1", {0, 60}, "a1", 40, Color::White());
  GameObject* a2 = Ui::MakeLabel(a, "A2", {0, 120}, "a2", 40, Color::White())->gameObject();
  Ui::MakeLabel(root, "B", {540, 400}, "b", 40, Color::White());
  Canvas* back = Ui::MakeCanvas("Back", -1);
  Ui::MakeLabel(back->gameObject(), "K", {100, 100}, "back", 40, Color::White());

  // Front is created first but drawn last, since sorting order decides between canvases. Within
  // one, a whole branch is drawn before the next sibling, so a1 and a2 come before b.
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"back", "a", "a1", "a2", "b", "front"}));

  // Sibling order, not creation order; inactive objects, disabled widgets and disabled
  // canvases are skipped.
  a2->transform().SetSiblingIndex(0);
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"back", "a", "a2", "a1", "b", "front"}));
  a2->SetActive(false);
  world.FindByName("B")->GetComponent<Label>()->SetEnabled(false);
  front->SetEnabled(false);
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"back", "a", "a1"}));
}

TEST_F(CanvasTest, GroupAlphasMultiplyIntoTheContextAlpha) {
  PanelGroup* outer = Ui::MakePanel(root, "Outer", {540, 960});
  PanelGroup* inner = Ui::MakePanel(outer->gameObject(), "Inner");
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  Ui::MakeLabel(root, "Plain", {0, 0}, "plain", 40, Color::White());
  Ui::MakeLabel(outer->gameObject(), "L1", {0, 0}, "outer", 40, Color::White());
  Ui::MakeLabel(inner->gameObject(), "L2", {0, 0}, "inner", 40, Color::White());

  RecordingContext ctx;
  // A start other than 1 shows that group alphas multiply onto the caller's value: 0.8, then 0.8 *
  // 0.5 = 0.4, then 0.4 * 0.5 = 0.2.
  ctx.alpha = 0.8f;
  world.ui().DrawCanvas(ctx);
  EXPECT_FLOAT_EQ(ctx.FindText("plain")->alpha, 0.8f);
  EXPECT_FLOAT_EQ(ctx.FindText("outer")->alpha, 0.4f);
  EXPECT_FLOAT_EQ(ctx.FindText("inner")->alpha, 0.2f);
  EXPECT_FLOAT_EQ(ctx.alpha, 0.8f) << "the caller's alpha is restored";

  // Out-of-range alphas clamp; a group at 0 hides its whole subtree; a disabled group counts 1.
  inner->alpha = 7.0f;
  // 7 counts as 1, which leaves outer's 0.5.
  EXPECT_FLOAT_EQ(Draw().FindText("inner")->alpha, 0.5f);
  outer->SetAlpha(0.0f);
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"plain"}));
  outer->SetEnabled(false);
  // outer's alpha is still 0 here, so a disabled group must be left out of the product, not read.
  EXPECT_FLOAT_EQ(Draw().FindText("inner")->alpha, 1.0f);
}

TEST_F(CanvasTest, LabelsAnchorByAlignAndScaleTheirSize) {
  Label* label = Ui::MakeLabel(root, "Score", {540, 100}, "12", 50, Color::Hex(0xF4F1E8), TextAlign::Left, {400, 80});
  struct Case {
    TextAlign align;
    Vec2 anchor;
  } cases[] = {{TextAlign::Left, {340, 100}}, {TextAlign::Center, {540, 100}}, {TextAlign::Right, {740, 100}}};
  // The anchor is the point the text is aligned to: with width 400 around 540 that is 340, 540 or
  // 740, at the rect's middle height.
  for (const Case& c : cases) {
    label->align = c.align;
    RecordingContext ctx = Draw();
    ASSERT_EQ(ctx.calls.size(), 1u);
    EXPECT_EQ(ctx.calls[0].point, c.anchor);
    EXPECT_EQ(ctx.calls[0].align, c.align);
    EXPECT_FLOAT_EQ(ctx.calls[0].size, 50);
    EXPECT_EQ(ctx.calls[0].color, Color::Hex(0xF4F1E8));
  }
  label->gameObject()->transform().localScale = {1.5f, 2.0f};
  // The text size takes the factor 2.0, not 1.5. align is still Right from the loop, so the anchor
  // checked next is 540 + 200 * 1.5 = 840.
  EXPECT_FLOAT_EQ(Draw().calls[0].size, 100);
  EXPECT_EQ(Draw().calls[0].point, (Vec2{840, 100}));
}

TEST_F(CanvasTest, ImagesDrawTheirShapeFillAndOutline) {
  Image* bar = Ui::MakeImage(root, "Bar", {540, 960}, {400, 40}, Color::Hex(0xFFC93C), ImageShape::RoundedRect, 30);
  bar->fillAmount = 0.25f;
  RecordingContext ctx = Draw();
  ASSERT_EQ(ctx.calls.size(), 1u);
  EXPECT_EQ(ctx.calls[0].op, "FillRoundedRect");
  ExpectRect(ctx.calls[0].rect, {340, 940, 100, 40});
  EXPECT_FLOAT_EQ(ctx.calls[0].size, 20) << "radius capped at half the filled height";

  bar->fillAmount = 0.0f;
  EXPECT_TRUE(Draw().calls.empty());

  bar->shape = ImageShape::Circle;
  bar->fillAmount = 1.0f;
  bar->outlineWidth = 4;
  bar->outlineColor = Color::Hex(0x5B6B8C);
  ctx = Draw();
  ASSERT_EQ(ctx.calls.size(), 2u);
  EXPECT_EQ(ctx.calls[0].op, "FillCircle");
  EXPECT_EQ(ctx.calls[0].point, (Vec2{540, 960}));
  // The radius is half the shorter side, 40 / 2. The outline is a separate call after the fill, so
  // it lies on top.
  EXPECT_FLOAT_EQ(ctx.calls[0].size, 20);
  EXPECT_EQ(ctx.calls[1].op, "Stroke");
  EXPECT_TRUE(ctx.calls[1].closed);
  EXPECT_EQ(ctx.calls[1].color, Color::Hex(0x5B6B8C));

  // A part-filled disc stays inside the disc and left of the cut.
  bar->fillAmount = 0.25f;
  bar->outlineWidth = 0;
  ctx = Draw();
  ASSERT_EQ(ctx.calls.size(), 1u);
  ASSERT_EQ(ctx.calls[0].op, "FillPolygon");
  for (Vec2 q : ctx.calls[0].points) {
    // The disc spans x 520 to 560, so a quarter fill cuts it at 520 + 40 * 0.25 = 530.
    EXPECT_LE(q.x, 530.0f + 1e-3f);
    EXPECT_LE(Vec2::Distance(q, {540, 960}), 20.0f + 1e-3f);
  }

  bar->shape = ImageShape::Rect;
  // A NaN fill has to count as empty and must not reach the drawing calls as a width.
  bar->fillAmount = NAN;
  EXPECT_TRUE(Draw().calls.empty());
}

TEST_F(CanvasTest, VisiblePanelsAndLabelsForTheStateDump) {
  PanelGroup* menu = Ui::MakePanel(root, "Menu", {540, 960});
  PanelGroup* popup = Ui::MakePanel(root, "Popup", {540, 960});
  popup->alpha = 0.0f;
  Ui::MakeLabel(menu->gameObject(), "Title", {0, -600}, "Silkloop", 90, Color::White());
  Ui::MakeLabel(menu->gameObject(), "Empty", {0, 0}, "", 40, Color::White());
  Ui::MakeLabel(menu->gameObject(), "Clear", {0, 100}, "hidden", 40, Color::Clear());
  // The centre is 540 + 1200 = 1740, so a width of 200 starts at 1640, beyond the canvas.
  Ui::MakeLabel(menu->gameObject(), "Offside", {1200, 0}, "far", 40, Color::White(), TextAlign::Center, {200, 50});
  // The rect runs from -100 to 100. Half of it on the canvas is enough to be listed, although the
  // left anchor lies outside.
  Ui::MakeLabel(menu->gameObject(), "Edge", {-540, 0}, "edge", 40, Color::White(), TextAlign::Left, {200, 50});
  Ui::MakeLabel(popup->gameObject(), "Ask", {0, 0}, "Continue?", 60, Color::White());
  GameObject* stray = GameObject::Create("Stray");  // not under a canvas
  stray->AddComponent<Label>()->text = "nowhere";

  using Labels = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(world.ui().VisiblePanels(), (std::vector<std::string>{"Canvas/Menu"}));
  // Paths start at the canvas object and labels come in hierarchy order. Ask drops out because its
  // panel is at alpha 0, though its own colour is opaque.
  EXPECT_EQ(world.ui().VisibleLabels(), (Labels{{"Canvas/Menu/Title", "Silkloop"}, {"Canvas/Menu/Edge", "edge"}}));

  // A faint panel already counts as visible, and its label with it.
  popup->alpha = 0.3f;
  menu->gameObject()->SetActive(false);
  EXPECT_EQ(world.ui().VisiblePanels(), (std::vector<std::string>{"Canvas/Popup"}));
  EXPECT_EQ(world.ui().VisibleLabels(), (Labels{{"Canvas/Popup/Ask", "Continue?"}}));
  canvas->SetEnabled(false);
  EXPECT_TRUE(world.ui().VisiblePanels().empty());
  EXPECT_TRUE(world.ui().VisibleLabels().empty());
}

}  // namespace
}  // namespace uitest
