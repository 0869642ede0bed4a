// Stars by moves against par; a replay keeps the best; the moves go back to 0; saved stars and
// pars out of range are pulled in on load with a warning.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "state/StarSistem.h"
#include "support/LevelScene.h"

namespace leveltest {
namespace {

TEST(StarSistemRule, StarsByMovesAgainstPar) {
  struct Case {
    int moves, par, stars;
  } cases[] = {{4, 5, 3}, {5, 5, 3}, {6, 5, 2}, {7, 5, 1}, {40, 5, 1}, {0, 0, 3}, {1, 0, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(game::StarSistem::StarsFor(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

class StarSistemTest : public LevelFixture {};

TEST_F(StarSistemTest, AReplayKeepsTheBestStarsAndTheMovesGoBackToZero) {
  Open();
  auto* stars = world->FindObjectOfType<game::StarSistem>();
  ASSERT_TRUE(stars);
  const int par = Saved(2).minMoves;
  struct Step {
    int moves, expected;
  } steps[] = {{par + 1, 2}, {par, 3}, {par + 5, 3}};
  for (const Step& s : steps) {
    Record().moveCount = s.moves;
    stars->LevelFinished(2);
    EXPECT_EQ(Saved(2).stars, s.expected);
    EXPECT_EQ(Record().moveCount, 0);
  }
  Frames(2);
  // The panel shows them.
  platform::Transform* holder = stars->images[2]->transform().GetChild(0);
  int shown = 0;
  for (auto* t : holder->children()) shown += t->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
}

TEST_F(StarSistemTest, SavedStarsAndParsOutOfRangeAreClampedWithAWarning) {
  WriteSave("StarSistemData",
            R"([{"minMoves": 3, "stars": 7}, {"minMoves": -4, "stars": -1}, {"minMoves": 5, "stars": 2}])");
  platform::Log::ClearWarnings();
  Open();
  EXPECT_EQ(Saved(0).stars, 3);
  EXPECT_EQ(Saved(1).stars, 0);
  EXPECT_EQ(Saved(1).minMoves, 0);
  EXPECT_EQ(Saved(2).stars, 2);
  EXPECT_EQ(Saved(2).minMoves, 5);
  int warnings = 0;
  for (const std::string& w : platform::Log::Warnings()) warnings += w.find("StarSistemData[") != std::string::npos;
  EXPECT_EQ(warnings, 3);
}

}  // namespace
}  // namespace leveltest
