/*
 * Sends kills, score increases and power-ups into a real AchievementsManager, mainly through the
 * GameManager linked to it, and checks what its entries record. Reaching a kill or score target
 * sets the counter back to 0 and moves indexOfValue on to the next of newValues, while
 * indexOfValueCompleted counts the tiers not yet claimed. Claiming lowers that count by one and
 * then refreshes the target, in that order. A recorder stands in for the pop-ups, so requests can
 * be compared without a screen.
 */
#include <gtest/gtest.h>

#include <deque>

#include "meta/AchievementPopUps.h"
#include "meta/AchievementsManager.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

using game::AchievementsManager;
using game::GameManager;
using platform::GameObject;
using platform::World;

namespace {

// Records the pop-ups the model asks for.
struct PopUpRecorder : game::AchievementPopUps {
  void SpawnAchievement(int index) override { pending.push_back(index); }
  std::deque<int> pending;
};

struct AchievementsFixture : ::testing::Test {
  World world;
  GameManager* manager = nullptr;
  AchievementsManager* achievements = nullptr;
  PopUpRecorder* popups = nullptr;
  void SetUp() override {
    GameObject* obj = GameObject::Create("GameManager");
    achievements = obj->AddComponent<AchievementsManager>();
    manager = obj->AddComponent<GameManager>();
    manager->achievementsManager = achievements;
    popups = GameObject::Create("Popups")->AddComponent<PopUpRecorder>();
    auto& kills = achievements->achievementsValues[0];
    kills.newValues = {10, 25, 50};
    // Written by hand to match the first of newValues, because nothing has refreshed the target
    // yet.
    kills.maxValue = 10;
  }
  void Kill(int n) {
    for (int i = 0; i < n; ++i) manager->EnemySurvivalKilled();
  }
};

TEST_F(AchievementsFixture, TwoTiersInOneRunWaitToBeClaimedInOrder) {
  auto& kills = achievements->achievementsValues[0];
  Kill(10);
  EXPECT_EQ(kills.indexOfValue, 1);
  EXPECT_EQ(kills.indexOfValueCompleted, 1);
  EXPECT_EQ(achievements->achievementsManagerData.enemiesKilledTotal, 0);
  EXPECT_EQ(achievements->AchievementsUIText(0, 1), "Kill 10 Enemies.");
  achievements->UpdateAchievementsMaxValue(0);
  EXPECT_EQ(kills.maxValue, 25);
  Kill(25);
  EXPECT_EQ(kills.indexOfValueCompleted, 2);
  // The index names the entry, not the tier, so two tiers of the kills entry give 0 twice.
  EXPECT_EQ(popups->pending, (std::deque<int>{0, 0}));
  achievements->UpdateAchievementsMaxValue(0);

  // The screen shows the oldest unclaimed target and stops the counting until claimed.
  kills.UpdateMaxValueOfCompleted();
  // The target shown follows newValues[indexOfValue - indexOfValueCompleted]: 2 - 2 picks 10,
  // after one claim 2 - 1 picks 25, and after both 2 - 0 picks 50, where counting may go on.
  EXPECT_EQ(kills.maxValue, 10);
  EXPECT_FALSE(kills.canComplete);
  kills.IndexOfValueCompletedDecrease();
  kills.UpdateMaxValueOfCompleted();
  EXPECT_EQ(kills.maxValue, 25);
  kills.IndexOfValueCompletedDecrease();
  kills.UpdateMaxValueOfCompleted();
  EXPECT_EQ(kills.maxValue, 50);
  EXPECT_TRUE(kills.canComplete);
}

TEST_F(AchievementsFixture, AnExhaustedEntryStopsCountingAndIsDisabledOnceClaimed) {
  auto& kills = achievements->achievementsValues[0];
  kills.newValues = {1};
  // maxValue was set to 10 in SetUp, yet one kill completes the entry: the target comes from
  // newValues.
  Kill(1);
  EXPECT_EQ(kills.indexOfValue, 1);
  Kill(1);  // one more event: the check finds no target left
  EXPECT_FALSE(kills.canComplete);
  EXPECT_EQ(kills.indexOfValue, 1);
  kills.IndexOfValueCompletedDecrease();
  kills.UpdateMaxValueOfCompleted();
  EXPECT_TRUE(kills.isDisabled);
}

TEST_F(AchievementsFixture, DescriptionsFollowTheTargetAndTheEntry) {
  struct Case {
    int index;
    int maxValue;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, "Kill 1 Enemy."},
      {0, 2, "Kill 2 Enemies."},
      {1, 3, "Kill 3 Enemies At The Same Time."},
      {2, 100, "Make Score Of 100."},
      {3, 1, "Dash Through 1 Power Up."},
      {4, 9, "Unlock All Of The Levels "},
      {5, 9, ""},
  };
  for (const Case& c : cases) {
    // Index 5 gives an empty text, and the guard keeps the test from writing to an entry for it.
    if (c.index < 5) achievements->achievementsValues[static_cast<size_t>(c.index)].maxValue = c.maxValue;
    EXPECT_EQ(achievements->AchievementsUIText(c.index, 1), c.text) << c.index << " " << c.maxValue;
  }
  achievements->achievementsValues[2].name = "High Flyer";
  EXPECT_EQ(achievements->AchievementsUIText(2, 0), "High Flyer");
}

TEST_F(AchievementsFixture, PowerUpCounterNeverPassesOneAndRewardPaysRubies) {
  achievements->achievementsValues[3].newValues = {2};
  achievements->PowerUpCollected();
  achievements->PowerUpCollected();
  // The second power-up leaves the counter at 1, so the target of 2 is not reached.
  EXPECT_EQ(achievements->achievementsManagerData.powerUpCollected, 1);
  EXPECT_EQ(achievements->achievementsValues[3].indexOfValue, 0);

  achievements->achievementsManagerData.rewardAmount = 15;
  achievements->RewardPlayer();
  EXPECT_EQ(manager->gameManagerData.rubinsCounter, 15);
}

TEST_F(AchievementsFixture, ACompletionWithoutAPopupInTheSceneIsStillRecorded) {
  GameObject::Destroy(popups->gameObject());
  // The frame lets the destruction take effect before the score completes its target.
  world.Step(1.0f / 60);
  auto& score = achievements->achievementsValues[2];
  score.newValues = {3};
  manager->ResetScore();
  manager->gameManagerData.comboAmount = 3;
  manager->UpdateScore();
  EXPECT_EQ(score.indexOfValue, 1);
  EXPECT_EQ(achievements->achievementsManagerData.score, 0);
  manager->UpdateScore();  // the next increase sets the counter to the whole run score again
  // The run score is 3 + 3 = 6; counting on from the reset counter would give 3.
  EXPECT_EQ(achievements->achievementsManagerData.score, 6);
}

}  // namespace
