// The rules the achievements data must keep: the five entries in the model's order with rising
// targets, a bar that can fill, and pop-up timings that leave the card time to be read.
#include <gtest/gtest.h>

#include "meta/AchievementsManager.h"
#include "scenes/AchievementsData.h"
#include "scenes/LevelData.h"

namespace {

namespace ad = game::achievements_data;

TEST(AchievementsData, EntriesTheBarAndThePopUpTimesAreSane) {
  const ad::File& f = ad::Data();
  ASSERT_EQ(f.entries.size(), static_cast<size_t>(game::AchievementsManager::kCount));
  for (const ad::Entry& e : f.entries) {
    SCOPED_TRACE(e.name);
    EXPECT_FALSE(e.name.empty());
    ASSERT_FALSE(e.targets.empty());
    EXPECT_GE(e.targets.front(), 1);
    for (size_t i = 1; i < e.targets.size(); ++i) EXPECT_GT(e.targets[i], e.targets[i - 1]);
    EXPECT_GE(e.price, 1);
  }
  // The power-up counter never passes 1, so its only reachable target is 1.
  EXPECT_EQ(f.entries[3].targets, std::vector<int>{1});
  // "Unlock All Of The Levels": level 0 is open from the start and the unlocked index stops at
  // the last level, so every level open is an index of the count - 1.
  EXPECT_EQ(f.entries[4].targets, std::vector<int>{game::level_data::kLevelCount - 1});
  // The game's descriptions read as the model's own (the design's texts).
  ASSERT_EQ(f.descriptions.size(), f.entries.size());
  game::AchievementsManager shipped, design;
  for (size_t i = 0; i < f.descriptions.size(); ++i) {
    const ad::Description& d = f.descriptions[i];
    shipped.descriptions[i] = {d.prefix, d.suffix, d.singular, d.number};
  }
  for (int i = 0; i < game::AchievementsManager::kCount; ++i)
    for (int target : {1, 2, 25}) {
      shipped.achievementsValues[static_cast<size_t>(i)].maxValue = target;
      design.achievementsValues[static_cast<size_t>(i)].maxValue = target;
      EXPECT_EQ(shipped.AchievementsUIText(i, 1), design.AchievementsUIText(i, 1)) << i << " " << target;
    }
  EXPECT_GE(f.barWidth, 1);
  EXPECT_GE(f.rewardAmount, 1);
  EXPECT_NE(ad::RawText("prize").find("{n}"), std::string::npos);
  const ad::Timing& t = f.timing;
  EXPECT_GT(t.popUpSeconds, t.popUpIn + t.popUpOut + 1.0f);
  EXPECT_LT(t.rowFill, t.popUpSeconds - t.popUpOut);  // the mark shows before the card fades
  EXPECT_GT(t.rubiesRefresh, 0.0f);
  EXPECT_LT(t.rubiesRefresh, t.payment);
}

}  // namespace
