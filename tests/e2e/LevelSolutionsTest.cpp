// Every level's shipped solution (assets/levels/solutions/NN.txt), played through the script
// player from a save that unlocks every level: it picks its level with swipes and a tap, wins
// within par with 3 stars; against a par one lower the same play scores 2; a death scores none
// and unlocks nothing.
#include "platform/physics/Collider2D.h"
#include "scenes/LevelData.h"
#include "support/LevelScene.h"

namespace leveltest {
namespace {

class LevelSolutions : public LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  std::string text;
  void SetUp() override {
    LevelFixture::SetUp();
    text = ReadFile(Solution(GetParam()));
    ASSERT_GT(ScriptFrames(text), 0) << "no '# frames: N' line";
    WriteSave("GameManagerData", R"({"levelIndexUnlockedMax": 19})");
  }
  /// Play the whole script; returns the most moves seen during the level.
  int PlaySolution() {
    Play(text);
    int most = 0;
    for (int i = 0; i < ScriptFrames(text); ++i) {
      world->Step(kFrame);
      if (Run()->state() == game::LevelSpawner::State::Playing) most = std::max(most, Record().moveCount);
    }
    return most;
  }
};

TEST_P(LevelSolutions, WinsWithinParAndScoresByMoves) {
  const int level = GetParam();
  Open();
  const int par = Saved(level).minMoves;
  const int moves = PlaySolution();
  EXPECT_EQ(Run()->levelIndex, level) << "the script picked another level";
  EXPECT_EQ(Run()->state(), game::LevelSpawner::State::Selecting);
  EXPECT_FALSE(Run()->isGameOver);
  EXPECT_GE(moves, 1);
  EXPECT_LE(moves, par);
  EXPECT_EQ(Saved(level).stars, 3);
  EXPECT_EQ(Record().moveCount, 0);
  EXPECT_EQ(Record().levelIndexUnlockedMax, 19) << "the last level unlocks nothing further";
  Close();

  // The same play against a par one below it: one move over par, two stars.
  std::string levels = "[";
  for (int i = 0; i < game::level_data::kLevelCount; ++i)
    levels += std::string(i ? "," : "") + R"({"minMoves": )" + std::to_string(i == level ? moves - 1 : 3) +
              R"(, "stars": 0})";
  WriteSave("StarSistemData", levels + "]");
  WriteSave("GameManagerData", R"({"levelIndexUnlockedMax": 19})");  // the script starts from panel 0
  Open();
  PlaySolution();
  EXPECT_EQ(Saved(level).stars, 2);
}

TEST_P(LevelSolutions, ADeathScoresNothing) {
  const int level = GetParam();
  WriteSave("GameManagerData", R"({"levelIndexUnlockedMax": )" + std::to_string(level) + "}");
  Open();
  Play(text);
  ASSERT_TRUE(FramesUntil([&] { return Run()->state() == game::LevelSpawner::State::Playing; }, ScriptFrames(text)));
  // The first enemy walks into the spider.
  platform::Transform* enemies = Run()->EnemiesHolder();
  ASSERT_TRUE(enemies && enemies->childCount() > 0);
  enemies->GetChild(0)->SetPosition(Spider()->transform().position());
  Frames(240);
  EXPECT_TRUE(Run()->isGameOver);
  EXPECT_EQ(Run()->state(), game::LevelSpawner::State::Selecting);
  EXPECT_EQ(Saved(level).stars, 0);
  EXPECT_EQ(Record().levelIndexUnlockedMax, level);
  EXPECT_EQ(Record().moveCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolutions, ::testing::Range(0, game::level_data::kLevelCount),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace leveltest
