// The SDL drawing context: even-odd fills, letterbox, strokes, text, degenerate input.
#include <cmath>

#include "RenderFixture.h"
#include "platform/render/SdlRenderBackend.h"

namespace rendertest {
namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

// The last point joins back to the first, so an outline does not repeat it. Probes are compared
// for exact colour and must lie clear of the outline.
struct FillCase {
  const char* name;
  std::vector<Vec2> outline;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
};

class EvenOddFill : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(EvenOddFill, ColoursInsideAndLeavesHolesAndOutside) {
  const FillCase& c = GetParam();
  // The lambda holds c by reference and runs later, when the frame is rendered; the parameter
  // outlives the test body, so the reference stays valid.
  AddDrawing([&](DrawContext& ctx) { ctx.FillPolygon(c.outline, Color(1, 0, 0, 1)); });
  Render();
  for (Vec2 p : c.inside) EXPECT_EQ(WorldPixel(p), kRed) << c.name << " inside at " << p.x << "," << p.y;
  for (Vec2 p : c.outside) EXPECT_EQ(WorldPixel(p), kBlack) << c.name << " outside at " << p.x << "," << p.y;
}

// Steps by 144 degrees, so the points come at 90, 234, 18, 162 and 306 degrees and the edges
// cross. They go round the centre twice, an even count, so the even-odd rule leaves the inner
// pentagon empty and fills the five tips. With r = 3 that pentagon reaches about 1.15 from the
// centre, which is why (0.3, -0.2) counts as outside.
std::vector<Vec2> Pentagram(float r) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 5; ++i) {
    float a = kPi / 2 + static_cast<float>(i) * 4.0f * kPi / 5.0f;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> FigureEight() {
  // A lemniscate: one outline crossing itself at the origin.
  std::vector<Vec2> pts;
  // t = 0 gives (3, 0), while i = 16 and i = 48 (sin t = 1 and -1) both land on the origin within
  // rounding. The outline thus crosses itself at two almost equal vertices, not in the middle of
  // an edge.
  for (int i = 0; i < 64; ++i) {
    float t = 2.0f * kPi * static_cast<float>(i) / 64.0f;
    float s = std::sin(t), k = 1.0f + s * s;
    pts.push_back({3.0f * std::cos(t) / k, 3.0f * std::sin(t) * std::cos(t) / k});
  }
  return pts;
}

// The U has a notch that a convex fill would cover. The bow tie's doubled (2, -2) makes an edge of
// zero length, and its outside points lie above and below the crossing, between the two wings.
INSTANTIATE_TEST_SUITE_P(Outlines, EvenOddFill,
                         ::testing::Values(FillCase{"figure-eight",
                                                    FigureEight(),
                                                    {{-2.0f, 0.0f}, {2.0f, 0.0f}, {-1.2f, 0.3f}, {1.2f, -0.3f}},
                                                    {{0.0f, 1.0f}, {0.0f, -1.0f}, {3.5f, 0.0f}, {-1.2f, 1.2f}}},
                                           FillCase{
                                               "concave U",
                                               {{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}},
                                               {{-1.5f, 0}, {1.5f, 1.5f}, {0, -1.5f}, {-1.5f, -1.5f}},
                                               {{0, 0}, {0, 1.5f}, {2.5f, 0}, {0, -2.5f}}},
                                           FillCase{"pentagram (winding 2 in the middle)",
                                                    Pentagram(3.0f),
                                                    {{0.0f, 2.4f}, {2.2f, 0.8f}, {-1.4f, -1.9f}},
                                                    {{0.0f, 0.0f}, {0.3f, -0.2f}, {0.0f, -2.7f}}},
                                           FillCase{"bow tie with a repeated vertex",
                                                    {{-2, 2}, {2, -2}, {2, -2}, {2, 2}, {-2, -2}},
                                                    {{-1.5f, 0}, {1.5f, 0}},
                                                    {{0, 1.5f}, {0, -1.5f}}}),
                         [](const auto& param) {
                           // Test names may hold only letters, digits and underscores, so "concave
                           // U" becomes concave_U; the results must stay unique. The cast is
                           // needed because std::isalnum is undefined for negative char values.
                           std::string n = param.param.name;
                           std::string out;
                           for (char ch : n) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return out;
                         });

using Drawing = RenderFixture;

TEST_F(Drawing, LetterboxMapsWindowToCanvasBothWays) {
  struct Case {
    int w, h;
    Rect box;
  };
  // The canvas is 9:16. At 1000 x 960 the height limits it: 960 x 9 / 16 = 540 wide, leaving (1000
  // - 540) / 2 = 230 on each side. At 540 x 1200 the width limits it: 960 high, with 120 above and
  // below. The 1 x 1 window shows that the box keeps fractions: 0.5625 wide, starting at 0.21875.
  for (Case c : {Case{540, 960, {0, 0, 540, 960}}, Case{1000, 960, {230, 0, 540, 960}},
                 Case{540, 1200, {0, 120, 540, 960}}, Case{1, 1, {0.21875f, 0, 0.5625f, 1}}}) {
    Rect box = SdlRenderBackend::Letterbox(c.w, c.h);
    EXPECT_NEAR(box.x, c.box.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(box.y, c.box.y, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(box.w, c.box.w, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(box.h, c.box.h, 1e-3) << c.w << "x" << c.h;
    backend->Resize(c.w, c.h);
    Vec2 topLeft = backend->WindowToCanvas({box.x, box.y});
    Vec2 bottomRight = backend->WindowToCanvas({box.x + box.w, box.y + box.h});
    EXPECT_NEAR(topLeft.x, 0, 0.01f);
    EXPECT_NEAR(topLeft.y, 0, 0.01f);
    EXPECT_NEAR(bottomRight.x, 1080, 0.01f);
    EXPECT_NEAR(bottomRight.y, 1920, 0.01f);
    Vec2 mid = backend->WindowToCanvas({c.w * 0.5f, c.h * 0.5f});
    EXPECT_NEAR(mid.x, 540, 0.01f);
    EXPECT_NEAR(mid.y, 960, 0.01f);
  }
  backend->Resize(0, -5);  // clamped to 1 x 1: still finite
  EXPECT_TRUE(IsFinite(backend->WindowToCanvas({0.5f, 0.5f})));
  Render();
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 1);
}

TEST_F(Drawing, TheWorldFillsTheBarsAtTheCanvasScale) {
  camera->backgroundColor = Color::Hex(0x0B1020);
  struct Case {
    int w, h;  // wider than 9:16: bars left and right; taller: bars above and below
  };
  // Both sizes hold a 216 x 384 canvas box: 400 x 384 leaves bars of 92 pixels at the sides, 216 x
  // 500 bars of 58 above and below. One world unit is therefore 384 / 16 = 24 pixels in both.
  for (Case c : {Case{400, 384}, Case{216, 500}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // A new world for each size keeps the previous size's drawing and camera out of this frame.
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x0B1020);
    camera->orthographicSize = 8.0f;
    backend->Resize(c.w, c.h);
    AddDrawing([](DrawContext& ctx) {
      ctx.FillRect({-100, -100, 200, 200}, Color(1, 0, 0, 1));
      ctx.FillRect({1.5f, 1.5f, 1.0f, 1.0f}, Color(1, 1, 1, 1));  // one unit square at (2, 2)
    });
    Render();
    Rect box = SdlRenderBackend::Letterbox(c.w, c.h);
    // The bars show the world, not a hard edge.
    EXPECT_EQ(PixelAt(1, 1), kRed);
    EXPECT_EQ(PixelAt(c.w - 2, c.h - 2), kRed);
    // At the same scale and place as inside the canvas: the square is where the camera says.
    Vec2 at = WorldToOutput({2.0f, 2.0f});
    EXPECT_EQ(PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), (Rgba{255, 255, 255, 255}));
    // An orthographic size of 8 shows 16 units over the height of the box, not of the window. The
    // probe sits 0.7 x 24 = 16.8 pixels right of the square's centre, past its half width of 12,
    // so red there bounds the square's size.
    const float unit = box.h / 16.0f;
    EXPECT_EQ(PixelAt(static_cast<int>(at.x + unit * 0.7f), static_cast<int>(at.y)), kRed);
  }
}

TEST_F(Drawing, ScreenPassMapsCanvasPixels) {
  // A UI-style pass: canvas pixel (540, 960) is the middle of the output.
  AddDrawing([](DrawContext&) {});
  Render();
  auto& sdl = static_cast<SdlRenderBackend&>(*backend);
  SdlDrawContext ctx(sdl.renderer(), nullptr);
  ctx.BeginScreen(SdlRenderBackend::Letterbox(kW, kH));
  EXPECT_FLOAT_EQ(ctx.unitsPerPixel, 5.0f);
  Vec2 p = ctx.ToPixels({540, 960});
  EXPECT_FLOAT_EQ(p.x, kW / 2.0f);
  EXPECT_FLOAT_EQ(p.y, kH / 2.0f);
}

TEST_F(Drawing, StrokesCoverTheirWidthWithJoinsAndGradients) {
  AddDrawing([](DrawContext& ctx) {
    // An open zig-zag with a sharp turn (round join) and a right angle (mitre).
    ctx.Stroke({{-3, 3}, {0, 3}, {-2, 2.5f}, {-2, 1}}, 0.4f, Color(1, 0, 0, 1), false);
    ctx.StrokeGradient({{-2, -2}, {2, -2}}, 0.6f, {Color(1, 0, 0, 1), Color(0, 0, 1, 1)}, false);
    ctx.Stroke({{1, 0}, {3, 0}, {3, 2}, {1, 2}}, 0.3f, Color(0, 1, 0, 1), true);
  });
  Render();
  // Half of the 0.4 width lies on each side of y = 3, so 3.15 is inside the edge at 3.2. The point
  // (0.05, 3.05) lies past the ends of both segments, so only the join covers it.
  EXPECT_EQ(WorldPixel({-1.5f, 3.0f}), kRed);
  EXPECT_EQ(WorldPixel({-1.5f, 3.15f}), kRed);
  EXPECT_EQ(WorldPixel({-1.5f, 3.5f}), kBlack);
  EXPECT_EQ(WorldPixel({0.05f, 3.05f}), kRed);  // the tip of the sharp turn is filled
  EXPECT_EQ(WorldPixel({-2.0f, 1.6f}), kRed);
  // x = -1.8 is 5% of the way from -2 to 2, so a linear blend gives red about 242 and blue about
  // 13, well within the limits.
  Rgba left = WorldPixel({-1.8f, -2}), right = WorldPixel({1.8f, -2});
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 50);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 50);
  EXPECT_EQ(WorldPixel({0, -2.5f}), kBlack);
  Rgba green{0, 255, 0, 255};
  // (1, 1) lies on the closing edge from (1, 2) back to (1, 0), which is there only because the
  // stroke is closed.
  for (Vec2 p : {Vec2{2, 0}, Vec2{3, 1}, Vec2{2, 2}, Vec2{1, 1}, Vec2{2.98f, 1.98f}}) EXPECT_EQ(WorldPixel(p), green);
  EXPECT_EQ(WorldPixel({2, 1}), kBlack);  // closed stroke is not filled
}

TEST_F(Drawing, CirclesRoundedRectsAndGlowsLandWhereAsked) {
  backend->SetPostProcessing(true);
  AddDrawing([](DrawContext& ctx) {
    ctx.FillCircle({-2, 2}, 1.0f, Color(1, 0, 0, 1));
    ctx.FillRoundedRect({0.5f, 1, 2, 2}, 0.5f, Color(0, 1, 0, 1));
    ctx.Glow({0, -2}, 1.5f, Color(1, 1, 1, 1));
  });
  Render();
  EXPECT_EQ(WorldPixel({-2, 2}), kRed);
  EXPECT_EQ(WorldPixel({-2 + 0.65f, 2 + 0.65f}), kRed);
  EXPECT_EQ(WorldPixel({-2 + 0.78f, 2 + 0.78f}), kBlack);  // beyond the radius on the diagonal
  EXPECT_EQ(WorldPixel({1.5f, 2}), (Rgba{0, 255, 0, 255}));
  // The corner arc is centred on (1, 1.5) with radius 0.5, and this point is 0.64 away from that
  // centre.
  EXPECT_EQ(WorldPixel({0.55f, 1.05f}), kBlack);  // the rounded-off corner
  EXPECT_EQ(WorldPixel({0.55f, 2.0f}), (Rgba{0, 255, 0, 255}));
  Rgba centre = WorldPixel({0, -2}), halfway = WorldPixel({0.75f, -2}), edge = WorldPixel({1.6f, -2});
  EXPECT_GT(centre.r, 230);
  EXPECT_GT(centre.r, halfway.r);
  EXPECT_GT(halfway.r, 20);
  EXPECT_GT(edge.r, 5);  // the post-process halo reaches beyond the glow
  backend->SetPostProcessing(false);
  Render();
  EXPECT_EQ(WorldPixel({1.6f, -2}), kBlack);
  EXPECT_LT(WorldPixel({0, -2}).r, centre.r);  // the halo had added to the middle too
}

TEST_F(Drawing, AlphaAndAdditiveBlending) {
  AddDrawing([](DrawContext& ctx) {
    ctx.FillRect({-3, 1, 6, 1}, Color(0, 0, 1, 1));
    ctx.alpha = 0.5f;
    ctx.FillRect({-3, 0.5f, 2, 2}, Color(1, 0, 0, 1));
    // Alpha and blend hold for the calls that follow, so alpha is put back before the additive
    // rectangle.
    ctx.alpha = 1.0f;
    ctx.blend = BlendMode::Additive;
    ctx.FillRect({1, 0.5f, 2, 2}, Color(1, 0, 0, 1));
  });
  Render();
  Rgba half = WorldPixel({-2, 1.5f});
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.b, 127, 2);
  // Additive red leaves the blue beneath it whole, where alpha blending would have replaced it.
  // The blue bar starts at y = 1, so at 0.75 the red falls on black alone.
  EXPECT_EQ(WorldPixel({2, 1.5f}), (Rgba{255, 0, 255, 255}));
  EXPECT_EQ(WorldPixel({2, 0.75f}), kRed);
}

TEST_F(Drawing, DegenerateInputDrawsNothingAndNeverCrashes) {
  const float nan = std::nanf("");
  AddDrawing([&](DrawContext& ctx) {
    ctx.FillPolygon({}, Color(1, 0, 0, 1));
    ctx.FillPolygon({{0, 0}, {1, 1}}, Color(1, 0, 0, 1));
    ctx.FillPolygon({{0, 0}, {1, 1}, {2, 2}}, Color(1, 0, 0, 1));  // collinear
    ctx.FillPolygon({{0, 0}, {nan, 1}, {2, 0}}, Color(1, 0, 0, 1));
    ctx.FillPolygon({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, Color(1, 0, 0, 1));
    ctx.Stroke({}, 0.2f, Color(1, 0, 0, 1), true);
    ctx.Stroke({{0, 0}}, 0.2f, Color(1, 0, 0, 1), false);
    ctx.Stroke({{0, 0}, {0, 0}, {0, 0}}, 0.2f, Color(1, 0, 0, 1), true);
    ctx.Stroke({{0, 0}, {1, 0}}, nan, Color(1, 0, 0, 1), false);
    ctx.StrokeGradient({{0, 0}, {1, 0}, {2, 0}}, 0.2f, {}, false);  // no colours: white
    ctx.FillCircle({0, 0}, -1.0f, Color(1, 0, 0, 1));
    ctx.FillCircle({nan, 0}, 1.0f, Color(1, 0, 0, 1));
    ctx.FillRoundedRect({0, 0, -1, -1}, 5.0f, Color(0, 0, 0, 1));
    ctx.Glow({0, 0}, 0.0f, Color(1, 1, 1, 1));
    ctx.Triangles({{0, 0}, {1, 0}}, {});
    ctx.Text("", {0, 0}, 1.0f, Color(1, 1, 1, 1), TextAlign::Left);
    ctx.Text("x", {nan, 0}, 1.0f, Color(1, 1, 1, 1), TextAlign::Left);
    // As geometry this triangle contains (0, 3), so the black pixel checked there also shows that
    // it was not painted.
    ctx.FillPolygon({{-1e20f, 0}, {1e20f, 1e-3f}, {0, 1e20f}}, Color(1, 0, 0, 1));
    ctx.Triangles({{-2, 3}, {2, 3.0001f}, {0, 3.0002f}}, {Color(1, 0, 0, 0), Color(0, 1, 0, 1), Color(0, 0, 1, 1)});
  });
  // A view of zero height has no finite scale from units to pixels; this frame only has to
  // complete. The size is restored before pixels are checked.
  camera->orthographicSize = 0.0f;
  Render();
  camera->orthographicSize = 8.0f;
  Render();
  EXPECT_EQ(WorldPixel({0, 3}), kBlack);
  EXPECT_EQ(WorldPixel({1.5f, 0}), (Rgba{255, 255, 255, 255}));  // the gradient stroke fell back to white
}

TEST_F(Drawing, TextSitsOnItsAnchorPerAlignment) {
  struct Case {
    TextAlign align;
    float minX, maxX;  // where ink may be, in world x
  };
  for (Case c :
       {Case{TextAlign::Left, 0.0f, 5.0f}, Case{TextAlign::Right, -5.0f, 0.0f}, Case{TextAlign::Center, -2.5f, 2.5f}}) {
    world.reset();
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    camera->orthographicSize = 8.0f;
    AddDrawing([&](DrawContext& ctx) { ctx.Text("HELLO", {0, 0}, 1.0f, Color(1, 1, 0, 1), c.align); });
    Render();
    // The bounds start inverted, so the first inked pixel sets all four. If inkRight is still -1,
    // nothing was drawn and the skip ends the whole test.
    int inkLeft = width, inkRight = -1, inkTop = height, inkBottom = -1, notYellow = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (PixelAt(x, y).r > 128) {
          // Yellow has no blue, so blue on a bright pixel means that white glyphs were not tinted.
          if (PixelAt(x, y).b > 60) ++notYellow;
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
          inkTop = std::min(inkTop, y);
          inkBottom = std::max(inkBottom, y);
        }
    if (inkRight < 0) GTEST_SKIP() << "no font on this machine";
    // World y points up and output rows count down, so y = 0.5 gives the upper limit. The extra
    // pixel on each side allows for rounding.
    Vec2 lo = WorldToOutput({c.minX, 0.5f}), hi = WorldToOutput({c.maxX, -0.5f});
    EXPECT_GE(inkLeft, lo.x - 1);
    EXPECT_LE(inkRight, hi.x + 1);
    EXPECT_GE(inkTop, lo.y - 1);  // within the line height around the anchor
    EXPECT_LE(inkBottom, hi.y + 1);
    EXPECT_GT(inkRight - inkLeft, 40);  // five capitals one unit high are wide
    EXPECT_EQ(notYellow, 0);            // tinted by the colour, not white
  }
}

}  // namespace
}  // namespace rendertest
