// The web tip's spark in the level scene: off beside the selector (no web), on while a level's
// web grows, off again once the winning loop clears the web and the selector is back.
#include "platform/core/GameObject.h"
#include "support/LevelScene.h"

namespace leveltest {
namespace {

class LevelWebTip : public LevelFixture {
 protected:
  bool TipShown() {
    platform::GameObject* web = platform::GameObject::Find("Web");
    return web && web->transform().GetChild(0)->gameObject()->activeInHierarchy();
  }
};

TEST_F(LevelWebTip, SparkOnlyWhileThereIsAWeb) {
  // The first level's solution: PLAY tapped at its canvas place (frame 30), then its shots.
  std::string script = ReadFile(Solution(0));
  Open();
  Play(script);
  Frames(25);
  ASSERT_EQ(Run()->state(), game::LevelSpawner::State::Selecting);
  EXPECT_FALSE(TipShown()) << "no web beside the selector";
  bool shownInPlay = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        shownInPlay = shownInPlay || TipShown();
        return Run()->state() == game::LevelSpawner::State::Ending;
      },
      ScriptFrames(script) + 300));
  EXPECT_TRUE(shownInPlay) << "the spark rides the growing web";
  ASSERT_TRUE(FramesUntil([&] { return Run()->state() == game::LevelSpawner::State::Selecting; }, 300));
  EXPECT_FALSE(TipShown()) << "the won level's web is gone, and so is its spark";
}

}  // namespace
}  // namespace leveltest
