// The back-end remaps the finished frame, world and canvas alike, while a remap is set, and
// draws exactly as before once it is taken away.
#include <memory>

#include "RenderFixture.h"
#include "platform/render/ColorRemap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"

namespace rendertest {
namespace {

class FrameRemap : public RenderFixture {};

TEST_F(FrameRemap, WorldAndCanvasColoursAreSwappedWhileTheRemapIsSet) {
  const Color night{0.04f, 0.06f, 0.12f, 1.0f}, green{0.24f, 0.86f, 0.59f, 1.0f}, blue{0.18f, 0.55f, 1.0f, 1.0f};
  camera->backgroundColor = night;
  AddDrawing([&](DrawContext& ctx) { ctx.FillCircle({-2, 0}, 1.5f, green); }, false);
  Canvas* canvas = Ui::MakeCanvas("HUD");
  Ui::MakeImage(canvas->gameObject(), "Badge", {540, 200}, {200, 200}, green, ImageShape::Rect);
  // Canvas units become output pixels by plain scaling, with no offset: this holds because the
  // output has the canvas's 9:16 shape and so no bars.
  const Vec2 badge{540 * kW / 1080.0f, 200 * kH / 1920.0f};
  auto at = [&](Vec2 p) { return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); };

  Render();
  // The frame without a remap is the reference for both the unchanged background and the return to
  // the drawn colours at the end.
  const Rgba worldBefore = WorldPixel({-2, 0}), canvasBefore = at(badge), floorBefore = WorldPixel({3, 5});
  EXPECT_EQ(worldBefore, (Rgba{61, 219, 150, 255}));

  backend->SetColorRemap(std::make_shared<const ColorRemap>(std::vector<ColorRemap::Pair>{{green, blue}}, night));
  Render();
  // In bytes the blue is 0.18 x 255 = 46, 0.55 x 255 = 140 and 255. The tolerance of 4 is the one
  // the frame table is held to against the exact remap in the ColorRemap test.
  for (Rgba got : {WorldPixel({-2, 0}), at(badge)}) {
    EXPECT_NEAR(got.r, 46, 4) << got;
    EXPECT_NEAR(got.g, 140, 4) << got;
    EXPECT_NEAR(got.b, 255, 4) << got;
  }
  EXPECT_EQ(WorldPixel({3, 5}), floorBefore) << "the background stays";

  backend->SetColorRemap(nullptr);
  Render();
  EXPECT_EQ(WorldPixel({-2, 0}), worldBefore);
  EXPECT_EQ(at(badge), canvasBefore);
}

}  // namespace
}  // namespace rendertest
