// A vector figure on the canvas reaches the drawn frame where its placement says, over the world.
#include "RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VectorFigure.h"

namespace rendertest {
namespace {

using VectorFigureRender = RenderFixture;

TEST_F(VectorFigureRender, ARotatedFigureIsPaintedOnTheCanvasInItsMaterialColour) {
  GameObject* root = Ui::MakeCanvas()->gameObject();
  GameObject* part = GameObject::Create("Part", &root->transform());
  part->transform().localPosition = {540, 960};
  part->transform().localRotation = 90.0f;  // the bar along x now points up the screen
  auto* fig = part->AddComponent<VectorFigure>();
  fig->shapes.push_back(VectorShape::Polygon({{0, -25}, {400, -25}, {400, 25}, {0, 25}}, Color::White()));
  fig->SetMaterialColor("_Color", Color(1, 0, 0, 1));
  Render();
  // 0.2 output pixels per canvas pixel; the bar covers canvas x 515..565, y 560..960.
  EXPECT_EQ(PixelAt(108, 150), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(108, 198), (Rgba{0, 0, 0, 255}));  // below its origin
  EXPECT_EQ(PixelAt(150, 150), (Rgba{0, 0, 0, 255}));  // where the unturned bar would be
}

}  // namespace
}  // namespace rendertest
