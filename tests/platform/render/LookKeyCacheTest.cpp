// A look's key and bounds are kept between draws: every way of changing the shapes must give the
// key (and bounds) that working them out afresh gives, and an unchanged look keeps its key.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"

namespace {

using namespace platform;

// Records what a draw hands over as the look and paints nothing.
class LookRecorder : public DrawContext {
 public:
  uint64_t key = 0;
  Aabb bounds;
  int looks = 0;
  void FillPolygon(const std::vector<Vec2>&, Color) override {}
  void FillCircle(Vec2, float, Color) override {}
  void Stroke(const std::vector<Vec2>&, float, Color, bool) override {}
  void StrokeGradient(const std::vector<Vec2>&, float, const std::vector<Color>&, bool) override {}
  void FillRect(Rect, Color) override {}
  void FillRoundedRect(Rect, float, Color) override {}
  void Text(const std::string&, Vec2, float, Color, TextAlign, bool) override {}
  void Glow(Vec2, float, Color) override {}
  void Triangles(const std::vector<Vec2>&, const std::vector<Color>&) override {}
  // Keeps the key and bounds of the latest call only, and counts the calls; transform, tint and
  // painter are ignored.
  bool DrawLook(uint64_t k, const Aabb& b, const Affine2&, Color, LookPainter&) override {
    key = k;
    bounds = b;
    ++looks;
    return true;
  }
};

class LookKeyCache : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = std::make_unique<World>();
  ShapeRenderer* shape = nullptr;
  LookRecorder ctx;

  // The order matters to the cases below, which edit by index: 0 is the glow, 1 the polygon, 2 the
  // ring. The list starts with one leading glow.
  void SetUp() override {
    shape = GameObject::Create("look")->AddComponent<ShapeRenderer>();
    shape->Add(VectorShape::Glow({0, 0}, 2.0f, Color(1, 0.5f, 0.2f, 0.4f)));
    shape->Add(VectorShape::Polygon({{-1, -1}, {1, -1}, {0, 1}}, Color(1, 0.3f, 0.3f, 1)));
    shape->Add(VectorShape::Ring({0.5f, 0.5f}, 0.3f, 0.1f, Color::White()));
  }
  // The key and bounds a fresh computation gives for what the shapes are now.
  void ExpectFresh(float strokeFactor = 1.0f) {
    // Glows at the front of the list are not part of the look, so both the key and the bounds are
    // worked out from the first shape after them.
    const size_t lead = shape->LeadingGlows();
    EXPECT_EQ(ctx.key, shape->LookKey(lead));
    Aabb want = shape->LocalBounds(strokeFactor, lead);
    EXPECT_EQ(ctx.bounds.min, want.min);
    EXPECT_EQ(ctx.bounds.max, want.max);
  }
};

TEST_F(LookKeyCache, EveryChangeOfTheShapesGivesTheFreshKey) {
  struct Case {
    const char* name;
    std::function<void(ShapeRenderer&)> change;
  };
  const Case cases[] = {
      {"Add",
       [](ShapeRenderer& s) {
         s.Add(VectorShape::Circle({0, 0}, 0.2f, Color::White()));
       }},
      {"edit through Add's reference",
       [](ShapeRenderer& s) {
         // The radius changes after Add has returned, so a key worked out inside Add would already
         // be stale; the next Draw has to see the edit.
         s.Add(VectorShape::Circle({0, 0}, 0.2f, Color::White())).radius = 3.0f;
       }},
      {"colour in place", [](ShapeRenderer& s) { s.EditShapes()[1].color = Color(0, 0, 1, 1); }},
      {"point in place",
       [](ShapeRenderer& s) {
         s.EditShapes()[1].points[0] = {-4, -4};
       }},
      {"stroke width in place", [](ShapeRenderer& s) { s.EditShapes()[2].strokeWidth = 0.5f; }},
      {"glow made a circle (leading glows change)",
       [](ShapeRenderer& s) { s.EditShapes()[0].kind = VectorShape::Kind::Circle; }},
      {"circle made a glow",
       [](ShapeRenderer& s) {
         // Turning the polygon into a glow raises the leading glows from one to two, which leaves
         // the ring alone as the look.
         s.EditShapes()[1] = VectorShape::Glow({0, 0}, 1, Color::White());
       }},
      {"removed", [](ShapeRenderer& s) { s.EditShapes().pop_back(); }},
      {"replaced",
       [](ShapeRenderer& s) {
         s.SetShapes({VectorShape::Circle({3, 0}, 1, Color::White())});
       }},
      {"cleared and refilled",
       [](ShapeRenderer& s) {
         s.Clear();
         s.Add(VectorShape::RoundedRect({0, 0}, {2, 1}, 0.2f, Color::White()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once; running it again gives each case a new object with
    // the starting shapes, so one case's edits never reach the next.
    SetUp();
    // This first draw makes the renderer work out a key, so that the change below has something
    // kept to invalidate.
    shape->Draw(ctx);
    const uint64_t before = ctx.key;
    c.change(*shape);
    shape->Draw(ctx);
    // Both checks are needed: this one shows the change was noticed, the next that the new key and
    // bounds are the right ones.
    EXPECT_NE(ctx.key, before);
    ExpectFresh();
  }
}

TEST_F(LookKeyCache, BoundsFollowTheStrokeFactorAndTheMaterialLeavesTheKey) {
  shape->Draw(ctx);
  const uint64_t key = ctx.key;
  shape->color = Color(0.2f, 0.4f, 1, 0.5f);  // a tint is not a new look
  shape->gameObject()->transform().localRotation = 40;
  shape->Draw(ctx);
  EXPECT_EQ(ctx.key, key);
  ExpectFresh();
  // Uneven scale widens strokes relative to the narrow axis: the bounds must follow.
  shape->gameObject()->transform().localScale = {2.0f, 0.5f};
  shape->Draw(ctx);
  EXPECT_EQ(ctx.key, key);
  // The factor is the geometric mean of the scales over the narrow one: sqrt(2 * 0.5) / 0.5 = 2,
  // so the ring's stroke counts double in the bounds while the key stays the same.
  ExpectFresh(std::sqrt(2.0f * 0.5f) / 0.5f);
  // Going back to even scale must bring the narrower bounds back, although no shape was touched.
  shape->gameObject()->transform().localScale = {1, 1};
  shape->Draw(ctx);
  ExpectFresh();
}

TEST(LookKeyCacheAlone, OnlyGlowsDrawNoLookAndAFirstShapeAfterThemDoes) {
  World world;
  auto* shape = GameObject::Create("glows")->AddComponent<ShapeRenderer>();
  shape->Add(VectorShape::Glow({0, 0}, 1, Color::White()));
  LookRecorder ctx;
  shape->Draw(ctx);
  EXPECT_EQ(ctx.looks, 0);
  shape->Add(VectorShape::Circle({0, 0}, 0.5f, Color::White()));
  shape->Draw(ctx);
  EXPECT_EQ(ctx.looks, 1);
  // One glow leads the list, so the look's key starts at shape 1, the circle.
  EXPECT_EQ(ctx.key, shape->LookKey(1));
}

}  // namespace
