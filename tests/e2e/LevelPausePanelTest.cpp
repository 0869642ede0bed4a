// The level's pause panel under a finger: the pause control, RESUME and MENU each answer a tap
// where they are drawn (the panel's controls in the look of the survival run's pause card).
#include <string>

#include "platform/time/Time.h"
#include "platform/ui/Ui.h"
#include "support/LevelScene.h"
#include "support/Taps.h"

namespace leveltest {
namespace {

class LevelPausePanel : public LevelFixture {
 protected:
  void TapOn(const std::string& name) {
    platform::GameObject* control = platform::GameObject::Find(name);
    ASSERT_TRUE(control && control->activeInHierarchy()) << name;
    const platform::Vec2 at = platform::Ui::CanvasPosition(*control);
    Play(support::TapLines(FrameCount() + 1, static_cast<int>(at.x), static_cast<int>(at.y)));
    Frames(30);
  }
};

TEST_F(LevelPausePanel, PauseResumeAndMenuAnswerTapsWhereTheyAreDrawn) {
  WriteSave("GameManagerData", R"({"isFirstTimePlaying": false})");
  Open();
  Frames(30);
  Play(support::TapLines(FrameCount() + 1, 540, 1690));  // PLAY on the first level
  ASSERT_TRUE(FramesUntil([&] { return Run()->state() == game::LevelSpawner::State::Playing; }, 600));
  Frames(30);
  TapOn("PauseButton");
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f) << "paused";
  TapOn("ResumeButton");
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f) << "resumed";
  TapOn("PauseButton");
  TapOn("MenuButton");
  EXPECT_TRUE(FramesUntil([&] { return world->activeSceneName() == "MenuScene"; }, 120)) << "back at the menu";
}

}  // namespace
}  // namespace leveltest
