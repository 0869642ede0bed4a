// The renderer collects the canvas once a frame (PrepareCanvas, before the world) and draws it
// from that collection: the answer and the drawing are those of collecting at each call, and a
// collection serves one drawing only, so a change after it shows at the next.
#include "UiTestSupport.h"

namespace uitest {
namespace {

class PrepareCanvasTest : public UiFixture {};

TEST_F(PrepareCanvasTest, OneCollectionServesOneDrawingAndChangesShowAtTheNext) {
  Ui::MakeLabel(root, "A", {540, 200}, "a", 40, Color::White());
  GameObject* b = Ui::MakeLabel(root, "B", {540, 400}, "b", 40, Color::White())->gameObject();
  Image* veil = Ui::MakeImage(root, "Veil", {540, 960}, {1080, 1920}, Color::Black(), ImageShape::Rect);
  Ui::MakeLabel(root, "Over", {540, 600}, "over", 40, Color::White());

  // An opaque image over the whole canvas: hidden, and only what lies over it is drawn.
  EXPECT_TRUE(world.ui().PrepareCanvas());
  EXPECT_EQ(world.ui().PrepareCanvas(), world.ui().CanvasHidden());
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"over"}));

  veil->SetEnabled(false);
  EXPECT_FALSE(world.ui().PrepareCanvas());
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"a", "b", "over"}));

  // Drawn again without a new collection: the change made since the last one shows.
  b->SetActive(false);
  EXPECT_EQ(Draw().Texts(), (std::vector<std::string>{"a", "over"}));

  // A drawing at another alpha over a prepared collection finds what hides the canvas at that
  // alpha (a half-transparent veil hides nothing).
  veil->SetEnabled(true);
  world.ui().PrepareCanvas();
  RecordingContext faded;
  faded.alpha = 0.5f;
  world.ui().DrawCanvas(faded);
  EXPECT_EQ(faded.Texts(), (std::vector<std::string>{"a", "over"}));
}

}  // namespace
}  // namespace uitest
