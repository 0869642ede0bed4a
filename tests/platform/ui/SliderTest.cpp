// Sliders: range, whole numbers, notifications, pointer drags, scripted presses, drawing.
#include <cmath>

#include "UiTestSupport.h"

namespace uitest {
namespace {

// Checks one slider, range 0 to 10 and starting at 0, through value calls, pointer events and its
// recorded drawing. The 800 px track puts a value v at x = 140 + 80 * v, which gives the pointer
// and drawing numbers below. Reports are appended to changes, which is compared as a whole so that
// both missing and extra ones fail.
class SliderTest : public UiFixture {
 protected:
  // Track from x 140 to 940 at y 960.
  Slider* slider = Ui::MakeSlider(root, "Volume", {540, 960}, {800, 80}, 0, 10, 0);
  std::vector<float> changes;
  void SetUp() override {
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, ValuesAreClampedAndRounded) {
  // Whole numbers must stay inside the range too: between 0.5 and 2.5, setting 2.5 would round to
  // 3, past the maximum, so 2 is expected. The pair 10, 0 is a reversed range and still accepts 4.
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  } cases[] = {
      {0, 10, false, 3.25f, 3.25f}, {0, 10, false, -4, 0},   {0, 10, false, 12, 10},
      {0, 10, true, 3.5f, 4},       {0, 10, true, 3.49f, 3}, {0.5f, 2.5f, true, 0.5f, 1},
      {0.5f, 2.5f, true, 2.5f, 2},  {10, 0, false, 4, 4},    {3, 3, false, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.want);
  }
  // The last case left the range at 3 to 3. NaN is unequal to everything, so a stored NaN would
  // fail the next check.
  slider->SetValue(NAN);
  slider->SetValue(INFINITY);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0) << "empty range";
}

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
  slider->SetValue(5);
  slider->SetValue(5);
  slider->SetValue(50);  // clamps to 10
  slider->SetValue(11);  // still 10
  slider->SetValueWithoutNotify(2);
  EXPECT_EQ(changes, (std::vector<float>{5, 10}));
  EXPECT_FLOAT_EQ(slider->value(), 2);
  // A narrower range clamps the value that is read.
  slider->SetValue(8);
  // No SetValue follows, so the stored 8 has to be clamped when value() reads it.
  slider->maxValue = 6;
  EXPECT_FLOAT_EQ(slider->value(), 6);
}

TEST_F(SliderTest, PressJumpsToThePointerAndDraggingFollowsIt) {
  slider->wholeNumbers = true;
  Frame({Down(340, 960)});  // a quarter of the way
  EXPECT_FLOAT_EQ(slider->value(), 3) << "2.5 rounds to 3";
  Frame({Move(540, 2000)});  // vertical distance does not matter while held
  EXPECT_FLOAT_EQ(slider->value(), 5);
  Frame({Move(5000, 960)});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // Both events arrive in one frame, and the move still counts before the release ends the hold.
  Frame({Move(-300, 960), Up(-300, 960)});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  Frame({Move(700, 960)});  // released: moving does nothing
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(changes, (std::vector<float>{3, 5, 10, 0}));
}

TEST_F(SliderTest, ScriptsAndPointerRespectInteractable) {
  slider->SetValue(4);
  changes.clear();
  EXPECT_TRUE(world.ui().Press("Volume"));
  EXPECT_FLOAT_EQ(slider->value(), 4) << "a scripted press only says the control is there";
  slider->interactable = false;
  EXPECT_FALSE(world.ui().Press("Volume"));
  // This is on the track at (900 - 140) / 80 = 9.5, so an interactable slider would leave 4.
  Frame({Down(900, 960)});
  Frame({Move(200, 960), Up(200, 960)});
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, DrawsTrackFillAndHandleAtTheValue) {
  slider->SetValue(2.5f);
  RecordingContext ctx = Draw();
  ASSERT_EQ(ctx.calls.size(), 3u);
  EXPECT_EQ(ctx.calls[0].op, "FillRoundedRect");
  EXPECT_FLOAT_EQ(ctx.calls[0].rect.w, 800);
  EXPECT_EQ(ctx.calls[0].color, slider->trackColor);
  EXPECT_EQ(ctx.calls[1].op, "FillRoundedRect");
  EXPECT_FLOAT_EQ(ctx.calls[1].rect.x, 140);
  // 2.5 of 10 is a quarter of 800 px; the handle is centred where the fill ends, at 140 + 200 =
  // 340.
  EXPECT_FLOAT_EQ(ctx.calls[1].rect.w, 200);
  EXPECT_EQ(ctx.calls[2].op, "FillCircle");
  EXPECT_EQ(ctx.calls[2].point, (Vec2{340, 960}));
  EXPECT_FLOAT_EQ(ctx.calls[2].size, 40);
  // At the minimum there is no fill, only track and handle.
  slider->SetValue(0);
  EXPECT_EQ(Draw().calls.size(), 2u);
}

}  // namespace
}  // namespace uitest
