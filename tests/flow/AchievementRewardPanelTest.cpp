// The reward bar: claimed points fill it, every full width pays rubies, points beyond a fill
// carry over, and the bar is the same width and holds the same points whenever the screen opens.
#include <climits>

#include "AchievementsFixture.h"
#include "flow/AchievementRewardPanel.h"
#include "flow/AchievementsSpawner.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace achievementstest {
namespace {

// Checks the reward bar by writing saved points straight into the achievements model, opening the
// screen and claiming points. Load builds the screen inactive, so a test can fill in the record
// first; Open then activates it and finds the panel that the other helpers read. Rubies are
// counted in the game manager, apart from the label that shows them. Bar and Text dereference the
// panel, so they may be called only after Open.
class RewardBar : public AchievementsFixture {
 protected:
  platform::Ref<game::AchievementRewardPanel> panel;

  void SetUp() override { Load(true, false); }

  AchievementsManager::AchievementsManagerData& Record() { return model->achievementsManagerData; }
  int Rubies() const { return manager->gameManagerData.rubinsCounter; }
  const platform::Slider& Bar() const { return *panel->slider; }

  void Open() {
    screen->SetActive(true);
    panel = screen->GetComponentInChildren<game::AchievementRewardPanel>();
    ASSERT_TRUE(panel);
  }
  // Closes the screen for one frame and shows it again, keeping the panel found by Open, so that
  // the same panel has to restore its bar from the record.
  void Reopen() {
    screen->SetActive(false);
    Frames(1);
    screen->SetActive(true);
  }
  std::string Text(const char* child) const {
    return panel->transform()->Find(child)->gameObject()->GetComponent<platform::Label>()->text;
  }
};

TEST_F(RewardBar, ClaimsFillTheBarAndEveryFullWidthPaysOnce) {
  struct Case {
    const char* name;
    // The bar covers min to min + width. For the first case, 9 held + 3 claimed = 12 points on a
    // bar of 0 to 10: one fill, the range moves on to start at 10, and 2 points carry over.
    int width, min, value, reward, claim;
    int newMin, newValue;
    long long fills;
    int rubies;
  };
  const Case cases[] = {
      {"the design's example", 10, 0, 9, 25, 3, 10, 12, 1, 25},
      {"short of full", 3, 0, 0, 25, 2, 0, 2, 0, 0},
      {"exactly full", 3, 0, 2, 25, 1, 3, 3, 1, 25},
      {"two widths at once", 3, 0, 2, 25, 4, 6, 6, 2, 50},
      {"carry over on a later range", 3, 3, 5, 25, 2, 6, 7, 1, 25},
      {"a width of 0 from a save counts as 1", 0, 0, 0, 25, 2, 2, 2, 2, 50},
      // A huge claimed value from a save: every fill is paid, nothing wraps.
      {"the largest claim", 3, 0, 0, 1, INT_MAX, INT_MAX - 1, INT_MAX, INT_MAX / 3, INT_MAX / 3},
      {"points held at the int limit", 3, INT_MAX - 3, INT_MAX - 1, 1, 5, INT_MAX, INT_MAX, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record must be in place before the screen opens, because opening already pays for points
    // beyond the range.
    screen->SetActive(false);
    manager->gameManagerData.rubinsCounter = 0;
    Record() = {};
    Record().achievementsToCompleteForReward = c.width;
    Record().rewardAmountSliderMinValue = c.min;
    Record().rewardAmountSliderValue = c.value;
    Record().rewardAmount = c.reward;
    Open();
    // Clears the count left by the previous case, so it covers this claim alone.
    panel->fillsPaid = 0;
    panel->UpdateSliderValueFor(c.claim);
    EXPECT_EQ(Record().rewardAmountSliderMinValue, c.newMin);
    EXPECT_EQ(Record().rewardAmountSliderValue, c.newValue);
    EXPECT_EQ(panel->newValue, c.newValue);
    EXPECT_EQ(panel->fillsPaid, c.fills);
    EXPECT_EQ(Rubies(), c.rubies);
    EXPECT_FLOAT_EQ(Bar().minValue, static_cast<float>(c.newMin));
    // The sum is done in float because newMin + width would overflow an int in the last two cases.
    EXPECT_FLOAT_EQ(Bar().maxValue, static_cast<float>(c.newMin) + static_cast<float>(std::max(1, c.width)));
  }
}

TEST_F(RewardBar, KeepsItsWidthAndItsPointsWhenTheScreenIsOpenedAgain) {
  Record().achievementsToCompleteForReward = 3;
  Record().rewardAmount = 25;
  Open();
  panel->UpdateSliderValueFor(3);  // full: the next range is 3..6, not 3..13
  EXPECT_FLOAT_EQ(Bar().minValue, 3.0f);
  EXPECT_FLOAT_EQ(Bar().maxValue, 6.0f);
  panel->UpdateSliderValueFor(8);  // 11 points: two more fills, 2 carried into 9..12
  // Three fills so far at 25 each: one from the first claim, two from the second.
  EXPECT_EQ(Rubies(), 75);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Bar().value(), 11.0f);
  // The label counts from the start of the range: 11 - 9 = 2.
  EXPECT_EQ(Text("Value"), "2");
  EXPECT_EQ(Text("Max"), "/ 3");

  Reopen();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Bar().minValue, 9.0f);
  EXPECT_FLOAT_EQ(Bar().maxValue, 12.0f);
  EXPECT_FLOAT_EQ(Bar().value(), 11.0f);
  EXPECT_EQ(panel->newValue, 11);
  EXPECT_EQ(Rubies(), 75);  // nothing paid twice
  // The twelfth point fills 9..12, which shows that the carried 2 points still count after
  // reopening.
  panel->UpdateSliderValueFor(1);
  EXPECT_EQ(Rubies(), 100);
  EXPECT_EQ(Record().rewardAmountSliderMinValue, 12);
}

TEST_F(RewardBar, PointsSavedBeyondTheRangeArePaidWhenTheScreenOpens) {
  // An older save: points well past its range.
  Record().achievementsToCompleteForReward = 3;
  Record().rewardAmount = 25;
  Record().rewardAmountSliderMinValue = 3;
  Record().rewardAmountSliderValue = 11;
  Open();
  // From 3 to 11 is 8 points, so two widths of 3 are paid with no claim made, and 2 points stay in
  // 9..12.
  EXPECT_EQ(Rubies(), 50);
  EXPECT_EQ(Record().rewardAmountSliderMinValue, 9);
  EXPECT_EQ(panel->newValue, 11);
}

TEST_F(RewardBar, APaymentPlaysItsPresentationAndThenRefreshesTheRubies) {
  Record().achievementsToCompleteForReward = 2;
  Record().rewardAmount = 25;
  Open();
  EXPECT_EQ(Text("Prize"), "Full bar: +25 \u25CF");
  Seconds(0.5f);
  panel->UpdateSliderValueFor(2);
  EXPECT_EQ(panel->anim->CurrentStateName(), "AchievementsRewardPanelCompleted");
  EXPECT_EQ(Text("Rubies"), "0");  // the label follows a moment later
  Seconds(0.5f);
  EXPECT_EQ(Text("Rubies"), "25");
}

}  // namespace
}  // namespace achievementstest
