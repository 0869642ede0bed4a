// Aiming in a level only widens the view: a finger held down and dragged back from the spider at
// the bottom of the playfield keeps the whole playfield in sight, and the view's centre stays
// where the close view had it.
#include <string>

#include "platform/render/Camera.h"
#include "support/LevelScene.h"

namespace leveltest {
namespace {

class LevelAimView : public LevelFixture {
 protected:
  static platform::Aabb View() { return platform::Camera::main()->ViewBounds(); }
};

TEST_F(LevelAimView, TheWideViewHoldsTheWholePlayfieldWhileAiming) {
  Open();
  // PLAY at its canvas place, then a drag down from the middle of the screen, held.
  Play("30 down 540 1690\n32 up 540 1690\n300 down 540 1000\n310 move 540 1300\n320 move 540 1400\n");
  ASSERT_TRUE(FramesUntil([&] { return Run()->state() == game::LevelSpawner::State::Playing; }, 600));
  ASSERT_TRUE(FramesUntil([&] { return FrameCount() >= 290; }, 600));
  const platform::Aabb close = View();
  ASSERT_TRUE(FramesUntil([&] { return FrameCount() >= 305; }, 100));
  bool grewWider = false;
  for (int i = 0; i < 90; ++i) {
    const platform::Aabb v = View();
    SCOPED_TRACE("frame " + std::to_string(FrameCount()));
    // The playfield: x within 3 and y within 5.4 of the origin.
    ASSERT_LE(v.min.x, -3.0f);
    ASSERT_GE(v.max.x, 3.0f);
    ASSERT_LE(v.min.y, -5.4f);
    ASSERT_GE(v.max.y, 5.4f);
    EXPECT_NEAR(v.min.y + v.max.y, close.min.y + close.max.y, 0.4f) << "the view does not jump toward the aim";
    grewWider = grewWider || v.max.y - v.min.y > close.max.y - close.min.y + 0.1f;
    Frames(1);
  }
  EXPECT_TRUE(grewWider) << "the aiming view is the wide one";
}

}  // namespace
}  // namespace leveltest
