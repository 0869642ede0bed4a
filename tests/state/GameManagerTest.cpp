/*
 * Drives the run's counters and the achievement counters through their managers and checks the
 * resulting records in memory, without any save files. A call on the game manager changes its own
 * record and, through the achievementsManager link, the matching achievement counter, while a
 * reward goes the other way. The later tests load counters and tier indexes with the extreme int
 * values a save can hold, then check that adding, completing and claiming neither wrap nor pick a
 * tier outside the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "base/SaturatingAdd.h"
#include "meta/AchievementsManager.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

using game::AchievementsManager;
using game::GameManager;
using platform::GameObject;
using platform::World;

namespace {

// The world is a member, so it exists before SetUp creates objects in it. The achievements manager
// is linked by hand because no scene is built here, and without the link the score and kill tests
// would have no achievement counters to check.
struct ManagerFixture : ::testing::Test {
  World world;
  GameManager* manager = nullptr;
  AchievementsManager* achievements = nullptr;
  void SetUp() override {
    GameObject* obj = GameObject::Create("GameManager");
    achievements = obj->AddComponent<AchievementsManager>();
    manager = obj->AddComponent<GameManager>();
    manager->achievementsManager = achievements;
  }
};

TEST_F(ManagerFixture, RecordStartsWithItsFourDefaults) {
  GameManager::GameManagerData d;
  EXPECT_EQ(d.maxComboAmount, 5);
  EXPECT_TRUE(d.canIncreaseCombo);
  EXPECT_TRUE(d.postProcessing);
  EXPECT_TRUE(d.isFirstTimePlaying);
  EXPECT_EQ(d.comboAmount, 0);
  EXPECT_EQ(d.adPopupMaxNumber, 0);
}

TEST_F(ManagerFixture, ComboClimbsToItsMaximumAndHoopsAddTheCombo) {
  manager->ResetScore();
  std::vector<int> seen;
  // The first step gives 2, so a reset leaves the combo at 1. Five steps are one more than the
  // climb to the default maximum of 5 needs, and the last one shows that the combo stays there.
  for (int i = 0; i < 5; ++i) {
    manager->UpdateComboAmount();
    seen.push_back(manager->gameManagerData.comboAmount);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 5}));

  manager->ResetScore();
  manager->gameManagerData.comboAmount = 3;
  // Each call adds the current combo and not a fixed point: 0 + 3 + 3 = 6. The achievements' score
  // receives the same amounts.
  manager->UpdateScore();
  manager->UpdateScore();
  EXPECT_EQ(manager->gameManagerData.score, 6);
  EXPECT_EQ(achievements->achievementsManagerData.score, 6);
}

TEST_F(ManagerFixture, KillsCountForTheRunEvenWhenTheAchievementsStoppedCounting) {
  // Entry 0 goes with the total kills and entry 1 with the multi-kill. With canComplete off their
  // counters stay at 0, but the run's own kill count must still go up.
  achievements->achievementsValues[0].canComplete = false;
  achievements->achievementsValues[1].canComplete = false;
  manager->EnemySurvivalKilled();
  manager->EnemySurvivalKilled();
  EXPECT_EQ(manager->gameManagerData.killedEnemiesInOneRound, 2);
  EXPECT_EQ(achievements->achievementsManagerData.enemiesKilledTotal, 0);
  EXPECT_EQ(achievements->achievementsManagerData.multiKill, 0);
}

TEST_F(ManagerFixture, ASecondManagerRemovesItsOwnObject) {
  manager->gameManagerData.score = 42;
  GameObject* copy = GameObject::Create("GameManager (copy)");
  // Held through a Ref, which turns false once the component is destroyed. A plain pointer would
  // be left dangling after the step below.
  platform::Ref<GameManager> second = copy->AddComponent<GameManager>();
  // The copy's removal is checked only after a step, and the first manager must still be the
  // instance with its score of 42.
  world.Step(1.0f / 60);
  EXPECT_FALSE(second);
  EXPECT_EQ(GameManager::instance.get(), manager);
  EXPECT_EQ(GameManager::instance->gameManagerData.score, 42);
  EXPECT_TRUE(manager->gameObject()->dontDestroyOnLoad);
}

// Saved counters can hold any 32-bit value (an edited or damaged save file; the save fuzzer found
// the score and the diamonds wrapping past INT_MAX). Adding to one stops at the limit; an
// achievement counter at the limit completes its tier and starts again from 0.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingAdd, StopsAtTheLimitsAndAddsNormallyBetween) {
  EXPECT_EQ(game::SaturatingAdd(2, 3), 5);
  EXPECT_EQ(game::SaturatingAdd(-2, -3), -5);
  EXPECT_EQ(game::SaturatingAdd(kMax, 1), kMax);
  // Both operands are near the limit here, so the plain sum would be almost twice INT_MAX.
  EXPECT_EQ(game::SaturatingAdd(kMax - 1, kMax), kMax);
  EXPECT_EQ(game::SaturatingAdd(kMin, -1), kMin);
  // Operands of opposite sign cannot overflow, so even the two extremes give their exact sum of
  // -1.
  EXPECT_EQ(game::SaturatingAdd(kMin, kMax), -1);
}

// One row of the table below: field picks the counter, act makes the game change it once. The
// accessor returns a reference, so the same function both plants the start value and reads the
// result.
struct AtLimitCase {
  const char* name;
  std::function<int&(GameManager&, AchievementsManager&)> field;
  int start;
  std::function<void(GameManager&, AchievementsManager&)> act;
  int expected;
};

TEST_F(ManagerFixture, CountersLoadedAtTheirLimitsStayThereWhenThePlayAddsToThem) {
  const AtLimitCase cases[] = {
      {"score", [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.score; }, kMax,
       [](GameManager& m, AchievementsManager&) {
         // The combo is 0 after the reset, and adding 0 would leave the score at the limit whether
         // or not the addition saturates. With 5 the plain sum would pass INT_MAX.
         m.gameManagerData.comboAmount = 5;
         m.UpdateScore();
       },
       kMax},
      {"comboAmount", [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.comboAmount; }, kMax,
       [](GameManager& m, AchievementsManager&) { m.UpdateComboAmount(); }, kMax},
      {"diamondsCounter",
       [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.diamondsCounter; }, kMax,
       [](GameManager& m, AchievementsManager&) { m.UpdateDiamondsCounter(40); }, kMax},
      {"rubinsCounter (spent)",
       [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.rubinsCounter; }, kMin,
       [](GameManager& m, AchievementsManager&) { m.UpdateRubinsCounter(-15); }, kMin},
      {"rubinsCounter (reward)",
       [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.rubinsCounter; }, kMax,
       [](GameManager&, AchievementsManager& a) {
         // The reward is paid into the game manager's rubins, so this row acts on one manager and
         // reads the other. 25 on top of INT_MAX must leave INT_MAX.
         a.achievementsManagerData.rewardAmount = 25;
         a.RewardPlayer();
       },
       kMax},
      {"killedEnemiesInOneRound",
       [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.killedEnemiesInOneRound; }, kMax,
       [](GameManager& m, AchievementsManager&) { m.EnemySurvivalKilled(); }, kMax},
      {"enemiesKilledTotal",
       [](GameManager&, AchievementsManager& a) -> int& { return a.achievementsManagerData.enemiesKilledTotal; }, kMax,
       [](GameManager& m, AchievementsManager&) { m.EnemySurvivalKilled(); }, 0},
      {"multiKill", [](GameManager&, AchievementsManager& a) -> int& { return a.achievementsManagerData.multiKill; },
       kMax, [](GameManager& m, AchievementsManager&) { m.EnemySurvivalKilled(); }, 0},
      {"hoopsCollectedInOneRound",
       [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.hoopsCollectedInOneRound; }, kMax,
       [](GameManager& m, AchievementsManager&) { m.HoopCollected(); }, kMax},
      {"levelIndexUnlockedMax",
       [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.levelIndexUnlockedMax; }, kMax,
       [](GameManager& m, AchievementsManager&) { m.LevelIndexUnlockedMaxIncrease(); }, kMax},
      {"numberOfDeaths", [](GameManager& m, AchievementsManager&) -> int& { return m.gameManagerData.numberOfDeaths; },
       kMax, [](GameManager& m, AchievementsManager&) { m.SurvivalGameOver(); }, kMax},
      {"indexOfValueCompleted (claim)",
       [](GameManager&, AchievementsManager& a) -> int& { return a.achievementsValues[0].indexOfValueCompleted; }, kMin,
       [](GameManager&, AchievementsManager& a) { a.achievementsValues[0].IndexOfValueCompletedDecrease(); }, kMin},
  };
  for (const AtLimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three records are reset for each row, so a limit planted by one row cannot affect the
    // next. This has to come before the start value is set, or the reset would wipe it.
    manager->gameManagerData = {};
    for (auto& v : achievements->achievementsValues) v = {};
    achievements->achievementsManagerData = {};
    int& field = c.field(*manager, *achievements);
    field = c.start;
    c.act(*manager, *achievements);
    EXPECT_EQ(c.field(*manager, *achievements), c.expected);
  }
}

TEST_F(ManagerFixture, AnAchievementPastItsLastTargetAtTheLimitAsksForTheLimit) {
  auto& entry = achievements->achievementsValues[0];
  entry.newValues = {10};
  // The list holds one target, at index 0, so index 1 is already past the end and the next target
  // has to be worked out from the current value. At INT_MAX there is no higher number to ask for.
  entry.indexOfValue = 1;
  entry.currentValue = kMax;
  EXPECT_EQ(entry.GetNewValue(), kMax);
  EXPECT_FALSE(entry.canComplete);

  // A completed tier at the limit of the saved tier index.
  auto& second = achievements->achievementsValues[1];
  // A target of 2 against a multi-kill of INT_MAX makes this tier complete. Completing it would
  // raise both the tier index and the unclaimed count by one, and both must stay at the limit.
  second.newValues = {2};
  second.indexOfValue = kMax;
  second.indexOfValueCompleted = kMax;
  second.canComplete = true;
  achievements->achievementsManagerData.multiKill = kMax;
  achievements->CheckIfAchievementsCompleted(1);
  EXPECT_EQ(second.indexOfValue, kMax);
  EXPECT_EQ(second.indexOfValueCompleted, kMax);
}

// Found by the save fuzzer: a saved unclaimed count of INT_MIN made the oldest unclaimed tier
// (index - unclaimed) overflow when the achievements screen showed the entry.
TEST_F(ManagerFixture, TheAchievementsScreenTakesAnySavedTierAndUnclaimedCount) {
  struct Case {
    int indexOfValue, indexOfValueCompleted, maxValue;
  };
  // The tier shown is index minus unclaimed: 2 - 1 = 1 picks 30 and 1 - 1 = 0 picks 10. The first
  // four rows give no usable index: -1 - INT_MAX is exactly INT_MIN, a negative index, and the
  // other three differences do not fit in an int.
  const Case cases[] = {{0, kMin, 7}, {-1, kMax, 7}, {kMax, kMin, 7}, {kMin, kMax, 7}, {2, 1, 30}, {1, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.indexOfValue) + " - " + std::to_string(c.indexOfValueCompleted));
    AchievementsManager::AchievementsValues v;
    v.newValues = {10, 30, 60};
    // 7 is not among the targets, so finding it afterwards shows that maxValue was left alone.
    v.maxValue = 7;
    v.indexOfValue = c.indexOfValue;
    v.indexOfValueCompleted = c.indexOfValueCompleted;
    v.UpdateMaxValueOfCompleted();
    EXPECT_EQ(v.maxValue, c.maxValue);
  }
}

}  // namespace
