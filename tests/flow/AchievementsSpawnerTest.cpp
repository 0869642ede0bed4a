// The rows of the achievements screen: the open, completed and finished looks, and claims made
// with a finger on the claim control.
#include "AchievementsFixture.h"
#include "flow/AchievementRewardPanel.h"
#include "flow/AchievementsSpawner.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace achievementstest {
namespace {

class Rows : public AchievementsFixture {
 protected:
  void SetUp() override {
    Load(true, false);
    model->achievementsManagerData.achievementsToCompleteForReward = 10;
    model->achievementsManagerData.rewardAmount = 25;
  }

  GameObject* Completed(int row) { return Under("Achievement" + std::to_string(row) + "/Content/CompletedPanel"); }
  GameObject* Disabled(int row) { return Under("Achievement" + std::to_string(row) + "/Content/DisabledPanel"); }
  GameObject* Claim(int row) {
    return Under("Achievement" + std::to_string(row) + "/Content/CompletedPanel/ClaimButton" + std::to_string(row));
  }
  std::string Text(int row, const std::string& child) {
    GameObject* obj = Under("Achievement" + std::to_string(row) + "/Content/" + child);
    return obj ? obj->GetComponent<platform::Label>()->text : "?";
  }
  const platform::Slider& Bar(int row) {
    return *Under("Achievement" + std::to_string(row) + "/Content/Bar")->GetComponent<platform::Slider>();
  }
  const platform::Slider& RewardBar() { return *Under("RewardPanel/RewardBar")->GetComponent<platform::Slider>(); }
};

TEST_F(Rows, EachRowShowsItsProgressItsClaimOrItsFinishedLook) {
  Entry(0, {10, 25});
  model->achievementsManagerData.enemiesKilledTotal = 4;
  Entry(1, {2, 3, 4}, 2, 2);  // two tiers reached, both waiting
  Entry(3, {1}, 1, 0);        // everything reached and claimed
  model->achievementsManagerData.powerUpCollected = 1;
  model->SetCurrentValues(-1);
  screen->SetActive(true);
  Frames(1);

  // Open: no claim, the bar fills from 0 to the progress in half a fill's time.
  EXPECT_FALSE(Completed(0)->activeSelf());
  EXPECT_EQ(Text(0, "Title"), "Entry0");
  EXPECT_EQ(Text(0, "Description"), "Kill 10 Enemies.");
  EXPECT_LT(Bar(0).value(), 4.0f);
  // Completed: the oldest waiting target, the bar filling to it, then the claim with its badge.
  EXPECT_EQ(Text(1, "Description"), "Kill 2 Enemies At The Same Time.");
  EXPECT_FALSE(Completed(1)->activeSelf());
  EXPECT_FALSE(model->achievementsValues[1].canComplete);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(Bar(0).value(), 4.0f);
  EXPECT_EQ(Text(0, "Value"), "4");
  EXPECT_EQ(Text(0, "Max"), "/ 10");
  EXPECT_FALSE(Completed(1)->activeSelf());
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(Bar(1).value(), 2.0f);
  EXPECT_TRUE(Completed(1)->activeSelf());
  EXPECT_EQ(Text(1, "CompletedPanel/Badge/Count"), "2");
  // Finished.
  EXPECT_TRUE(Disabled(3)->activeSelf());
  EXPECT_TRUE(model->achievementsValues[3].isDisabled);
  EXPECT_FALSE(Disabled(0)->activeSelf());
  EXPECT_EQ(game::AchievementsSpawner::UnclaimedCompletions(), 2);
}

TEST_F(Rows, TapsOnTheClaimControlPayIntoTheBarUntilTheRowIsOpenAgain) {
  Entry(1, {2, 3, 4}, 2, 2, 3);
  model->achievementsManagerData.multiKill = 1;
  model->SetCurrentValues(-1);
  screen->SetActive(true);
  Seconds(1.5f);

  Tap(*Claim(1));
  EXPECT_EQ(Plays("Unlocked"), 1);
  EXPECT_EQ(model->achievementsValues[1].indexOfValueCompleted, 1);
  EXPECT_EQ(model->achievementsManagerData.rewardAmountSliderValue, 3);
  // The next waiting target, filled again before it can be claimed.
  EXPECT_EQ(Text(1, "Description"), "Kill 3 Enemies At The Same Time.");
  EXPECT_FALSE(Completed(1)->activeSelf());
  Tap(*Claim(1));  // a second tap at once finds nothing to press
  EXPECT_EQ(Plays("Unlocked"), 1);
  Seconds(1.5f);
  EXPECT_EQ(Text(1, "CompletedPanel/Badge/Count"), "1");

  Tap(*Claim(1));
  EXPECT_EQ(Plays("Unlocked"), 2);
  EXPECT_EQ(model->achievementsValues[1].indexOfValueCompleted, 0);
  EXPECT_TRUE(model->achievementsValues[1].canComplete);  // counting again
  Seconds(1.0f);
  // Open with the next target, the bar from 0 to the progress.
  EXPECT_EQ(Text(1, "Description"), "Kill 4 Enemies At The Same Time.");
  EXPECT_FALSE(Completed(1)->activeSelf());
  EXPECT_FLOAT_EQ(Bar(1).value(), 1.0f);
  EXPECT_FLOAT_EQ(RewardBar().value(), 6.0f);
  EXPECT_EQ(manager->gameManagerData.rubinsCounter, 0);
}

TEST_F(Rows, ClaimingTheLastTierOfAnEntryShowsItFinished) {
  Entry(4, {19}, 1, 1, 2);
  screen->SetActive(true);
  Seconds(1.5f);
  EXPECT_FALSE(Disabled(4)->activeSelf());
  Tap(*Claim(4));
  EXPECT_TRUE(Disabled(4)->activeSelf());
  EXPECT_FALSE(Completed(4)->activeSelf());
  EXPECT_EQ(Text(4, "Description"), "Unlock All Of The Levels ");
}

TEST_F(Rows, APressWithNothingToClaimDoesNothing) {
  auto* spawner = screen->GetComponent<game::AchievementsSpawner>();
  Entry(0, {10}, 0, 0, 5);
  screen->SetActive(true);
  Frames(1);
  spawner->AchievementCompletedBtnPressed(0);  // say, left over from the last claim
  EXPECT_EQ(model->achievementsValues[0].indexOfValueCompleted, 0);
  EXPECT_EQ(model->achievementsManagerData.rewardAmountSliderValue, 0);
  EXPECT_EQ(Plays("Unlocked"), 0);
  EXPECT_TRUE(model->achievementsValues[0].canComplete);
}

}  // namespace
}  // namespace achievementstest
