// The level run in the real "GameScene", driven by taps at the controls' canvas positions: a
// death is final, a flight still under way at the end adds nothing, the level that runs is the
// one loaded, the reset control and a reset during the intro, the selector keeps the view,
// walking enemies die once, and Escape opens and closes the pause.
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/CameraSystem.h"
#include "platform/render/VirtualCamera.h"
#include "platform/time/Time.h"
#include "spider/PlayerMovement.h"
#include "spider/Web_Movement.h"
#include "support/LevelScene.h"
#include "support/Taps.h"

namespace leveltest {
namespace {

using game::LevelSpawner;
using State = game::LevelSpawner::State;

class LevelSpawnerTest : public LevelFixture {
 protected:
  /// A save with every level up to `unlocked` open and `selected` targeted, then the scene.
  void OpenAt(int selected, int unlocked = 19) {
    WriteSave("GameManagerData", R"({"levelIndexUnlockedMax": )" + std::to_string(unlocked) +
                                     R"(, "levelIndexSelected": )" + std::to_string(selected) + "}");
    Open();
    Frames(10);
  }
  /// Tap at a canvas point, from the next frame.
  void Tap(int x, int y) {
    Play(support::TapLines(FrameCount() + 1, x, y, 2));
    Frames(4);
  }
  void PressPlay() { Tap(540, 1690); }
  bool WaitFor(State s, int limit = 400) {
    return FramesUntil([&] { return Run()->state() == s; }, limit);
  }
  /// A shot in world units from the spider toward `dir`.
  void Shoot(platform::Vec2 dir) {
    uint64_t f = FrameCount() + 1;
    char text[160];
    std::snprintf(text, sizeof text, "%llu wdown 0 0\n%llu wup %.4f %.4f\n", static_cast<unsigned long long>(f),
                  static_cast<unsigned long long>(f) + 3, -dir.x, -dir.y);
    Play(text);
    Frames(4);
  }
  void TouchSpider(int enemy) {
    Run()->EnemiesHolder()->GetChild(enemy)->SetPosition(Spider()->transform().position());
  }
  game::Web_Movement* Web() const {
    return platform::GameObject::FindWithTag("Web")->GetComponent<game::Web_Movement>();
  }
};

TEST_F(LevelSpawnerTest, ADeathIsFinalAndTheFirstEndWins) {
  OpenAt(1, 1);  // two enemies
  PressPlay();
  ASSERT_TRUE(WaitFor(State::Playing));
  TouchSpider(0);
  TouchSpider(1);  // a second contact
  Frames(3);
  EXPECT_EQ(Run()->state(), State::Ending);
  EXPECT_TRUE(Run()->isGameOver);
  // Both enemies then die in an enclosure that outlived the spider.
  Run()->ChangeEnemiesCount();
  Run()->ChangeEnemiesCount();
  Run()->GameOverLevel();
  EXPECT_TRUE(Run()->isGameOver) << "a later end must not turn the death into a win";
  ASSERT_TRUE(WaitFor(State::Selecting));
  Frames(120);
  EXPECT_EQ(Saved(1).stars, 0);
  EXPECT_EQ(Record().levelIndexUnlockedMax, 1);
  EXPECT_EQ(Record().moveCount, 0);
}

TEST_F(LevelSpawnerTest, AFlightOrBounceUnderWayAtTheEndAddsNoMoveAndNoWeb) {
  OpenAt(4);  // the top wall bounces
  PressPlay();
  ASSERT_TRUE(WaitFor(State::Playing));
  Shoot({0.0f, 1.5f});  // up to the bouncing wall: its continuation would be a second move
  ASSERT_EQ(Record().moveCount, 1);
  Run()->FinishedLevel();
  Frames(60);
  EXPECT_EQ(Record().moveCount, 1);
  EXPECT_TRUE(Web()->lrPts.empty());
  EXPECT_FALSE(Spider()->GetComponent<game::PlayerMovement>()->flying);
  ASSERT_TRUE(WaitFor(State::Selecting));
  Frames(60);
  EXPECT_EQ(Saved(4).stars, 3) << "one move";
}

TEST_F(LevelSpawnerTest, TheLevelThatRunsIsTheOneLoaded) {
  OpenAt(3);
  PressPlay();
  // A swipe on the list while the panels slide away, and a selection changed under play.
  Play(std::to_string(FrameCount() + 1) + " down 900 900\n" + std::to_string(FrameCount() + 2) + " move 300 900\n" +
       std::to_string(FrameCount() + 3) + " up 200 900\n");
  ASSERT_TRUE(WaitFor(State::Playing));
  EXPECT_EQ(Run()->levelIndex, 3);
  EXPECT_EQ(Run()->currentLevel->name, "Level_03");
  Record().levelIndexSelected = 7;
  Tap(140, 70);  // reset
  ASSERT_TRUE(WaitFor(State::Resetting, 10));
  ASSERT_TRUE(WaitFor(State::Playing));
  EXPECT_EQ(Run()->levelIndex, 3);
  EXPECT_EQ(Run()->currentLevel->name, "Level_03");
}

TEST_F(LevelSpawnerTest, AResetDuringTheIntroLeavesTheScaleAndCamerasRight) {
  OpenAt(0);
  PressPlay();
  ASSERT_TRUE(WaitFor(State::Intro));
  Frames(20);
  Tap(140, 70);
  ASSERT_TRUE(WaitFor(State::Playing));
  Frames(60);
  EXPECT_FLOAT_EQ(Spider()->transform().localScale.x, 0.05f);
  EXPECT_EQ(Run()->zoomedCam->follow.get(), &Spider()->transform());
  EXPECT_LT(Run()->showLevelCam->priority, Run()->zoomedCam->priority);
  EXPECT_EQ(world->cameras().LiveCamera(), Run()->zoomedCam.get());
  EXPECT_TRUE(Run()->resetBtn->activeInHierarchy());

  // Won, and the next level shows its reset control again.
  Run()->FinishedLevel();
  ASSERT_TRUE(WaitFor(State::Selecting));
  EXPECT_FALSE(Run()->resetBtn->activeInHierarchy());
  Frames(150);  // the list moves on to level 2
  PressPlay();
  ASSERT_TRUE(WaitFor(State::Playing));
  EXPECT_EQ(Run()->levelIndex, 1);
  EXPECT_TRUE(Run()->resetBtn->activeInHierarchy());
}

TEST_F(LevelSpawnerTest, TheSelectorKeepsTheViewUntilALevelIsPlayed) {
  OpenAt(0);
  Frames(60);  // past the opening blend
  EXPECT_EQ(world->cameras().LiveCamera(), Run()->showLevelCam.get());
}

TEST_F(LevelSpawnerTest, AWalkingEnemyDiesOnceWhenTwoFixedStepsFallInOneFrame) {
  OpenAt(5);  // one wanderer in a pen
  PressPlay();
  ASSERT_TRUE(WaitFor(State::Playing));
  ASSERT_EQ(Run()->enemiesCount, 1);
  // A second enemy in reserve, so that a double count would show as a win.
  Run()->enemiesCount = 2;
  platform::Vec2 at = Run()->EnemiesHolder()->GetChild(0)->position();
  Web()->polyColl->SetPath(0, {at + platform::Vec2{-1, -1}, at + platform::Vec2{1, -1}, at + platform::Vec2{1, 1},
                               at + platform::Vec2{-1, 1}});
  world->Step(0.045f);  // two fixed steps
  Frames(1);
  EXPECT_EQ(Run()->enemiesCount, 1);
  EXPECT_EQ(Run()->state(), State::Playing);
  EXPECT_EQ(platform::GameObject::Find("EnemyScript_0_Target"), nullptr) << "its wander target went with it";
}

TEST_F(LevelSpawnerTest, EscapeOpensAndClosesThePauseLikeItsButtons) {
  OpenAt(0);
  PressPlay();
  ASSERT_TRUE(WaitFor(State::Playing));
  auto* pauseButton = platform::GameObject::Find("HUD")->transform().Find("PauseButton")->gameObject();
  ASSERT_TRUE(FramesUntil([&] { return pauseButton->activeInHierarchy(); }, 300)) << "the fly-in shows the pause";
  auto* panel = platform::GameObject::Find("PauseCanvas")->transform().Find("PausePanel")->gameObject();
  Play(std::to_string(FrameCount() + 1) + " key escape\n" + std::to_string(FrameCount() + 4) + " key back\n");
  Frames(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(Run()->paused);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  Frames(4);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Run()->paused);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace leveltest
