// The left-handed layout in a level: once the level plays, its pause control stands top left
// (RESET top right) and a finger there pauses it.
#include "platform/time/Time.h"
#include "support/LevelScene.h"
#include "support/Taps.h"

namespace leveltest {
namespace {

class LeftHandedLevel : public LevelFixture {
 protected:
  void Tap(int x, int y) {
    Play(support::TapLines(FrameCount() + 1, x, y));
    Frames(10);
  }
};

TEST_F(LeftHandedLevel, ThePauseControlIsPressedWhereItIsDrawn) {
  WriteSave("GameManagerData", R"({"isFirstTimePlaying": false, "leftHanded": true})");
  Open();
  Frames(30);
  Tap(540, 1690);  // PLAY on the first level
  platform::Transform* pause = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] {
        platform::GameObject* hud = platform::GameObject::Find("HUD");
        pause = hud ? hud->transform().Find("PauseButton") : nullptr;
        return pause && pause->gameObject()->activeInHierarchy();
      },
      600));
  Frames(60);
  EXPECT_EQ(pause->position().x, 120.0f);
  EXPECT_EQ(pause->parent()->Find("ResetButton")->position().x, 940.0f);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  Tap(120, 54);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f) << "paused";
}

}  // namespace
}  // namespace leveltest
