// The completion pop-up: completions queue and are shown one at a time, in order, each for
// 2.8 s of real time, and the queue keeps moving whatever happens to the pop-up's object.
#include <cmath>

#include "AchievementsFixture.h"
#include "flow/AchievementDisplayer.h"
#include "platform/anim/Animator.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"

namespace achievementstest {
namespace {

class PopUps : public AchievementsFixture {
 protected:
  platform::Ref<game::AchievementDisplayer> displayer;

  void SetUp() override {
    Load(false, true);
    displayer = world.FindObjectOfType<game::AchievementDisplayer>();
    ASSERT_TRUE(displayer);
    Entry(0, {1, 2, 3});
    Entry(2, {5});
  }

  std::string Title() const {
    platform::Transform* t = popUp->transform().Find("PopUp/Card/Content");
    return t ? t->GetChild(0)->gameObject()->GetComponent<platform::Label>()->text : "";
  }

  // Steps `seconds` and notes each change of the pop-up on screen (its title, or "" when none
  // shows) with the time it happened.
  std::vector<std::pair<std::string, float>> Watch(float seconds) {
    std::vector<std::pair<std::string, float>> out;
    std::string last = "?";
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      std::string now = displayer->isRunning ? Title() : "";
      if (now != last) out.emplace_back(now, static_cast<float>(f + 1) / 60.0f);
      last = now;
    }
    return out;
  }
};

TEST_F(PopUps, CompletionsWithinASecondShowOneAtATimeInOrderEvery2Point8Seconds) {
  model->achievementsManagerData.enemiesKilledTotal = 1;
  model->CheckIfAchievementsCompleted(0);  // "Entry0", tier 1
  Seconds(0.4f);
  model->achievementsManagerData.score = 5;
  model->CheckIfAchievementsCompleted(2);  // "Entry2"
  Seconds(0.4f);
  model->achievementsManagerData.enemiesKilledTotal = 2;
  model->CheckIfAchievementsCompleted(0);  // "Entry0", tier 2
  EXPECT_EQ(displayer->indexes, (std::deque<int>{2, 0}));
  EXPECT_EQ(displayer->loops, 3);

  // Time stands still (a paused run): the queue moves on real time all the same.
  platform::Time::SetTimeScale(0.0f);
  auto seen = Watch(9.0f);
  platform::Time::SetTimeScale(1.0f);
  // The first had been on screen for 0.8 s when the watch began.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].first, "Entry0");
  EXPECT_EQ(seen[1].first, "Entry2");
  EXPECT_NEAR(seen[1].second, 2.0f, 0.05f);
  EXPECT_EQ(seen[2].first, "Entry0");
  EXPECT_NEAR(seen[2].second - seen[1].second, 2.8f, 0.05f);
  EXPECT_EQ(seen[3].first, "");
  EXPECT_NEAR(seen[3].second - seen[2].second, 2.8f, 0.05f);
  EXPECT_EQ(displayer->shown, 3);
  EXPECT_EQ(displayer->loops, 0);
  EXPECT_TRUE(displayer->indexes.empty());
  // Each pop-up showed the target it reached, and moved the entry's target on afterwards.
  EXPECT_EQ(model->achievementsValues[0].maxValue, 3);
}

TEST_F(PopUps, TheQueueGoesOnAfterThePopUpsObjectWasSwitchedOffDuringTheWait) {
  model->achievementsManagerData.enemiesKilledTotal = 1;
  model->CheckIfAchievementsCompleted(0);
  model->achievementsManagerData.score = 5;
  model->CheckIfAchievementsCompleted(2);
  Seconds(1.0f);
  // Switched off mid-show (its routine ends with it) and on again.
  popUp->SetActive(false);
  Frames(1);
  popUp->SetActive(true);
  auto seen = Watch(0.5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].first, "Entry2");  // the one still waiting, at once
  Seconds(3.0f);
  EXPECT_FALSE(displayer->isRunning);
  // A later completion shows as usual.
  model->achievementsManagerData.enemiesKilledTotal = 2;
  model->CheckIfAchievementsCompleted(0);
  EXPECT_TRUE(displayer->isRunning);
  EXPECT_EQ(Title(), "Entry0");
  EXPECT_EQ(displayer->shown, 3);
}

TEST_F(PopUps, ThePopUpFadesInOverPlayAndThePointerPassesThrough) {
  model->achievementsManagerData.enemiesKilledTotal = 1;
  model->CheckIfAchievementsCompleted(0);
  Seconds(1.5f);  // risen in, the bar full, the mark shown
  auto* anim = popUp->transform().Find("PopUp")->gameObject()->GetComponent<platform::Animator>();
  EXPECT_EQ(anim->CurrentStateName(), "AchievementFadeIn");
  GameObject* pop = popUp->transform().Find("PopUp")->gameObject();
  EXPECT_GT(platform::Ui::EffectiveAlpha(*pop), 0.9f);
  EXPECT_TRUE(popUp->transform().Find("PopUp/Card/Content/CompletedPanel")->gameObject()->activeSelf());
  EXPECT_FALSE(platform::Ui::ReceivesPointer(*pop->transform().Find("Card/Content/Bar")->gameObject()));
  Seconds(1.5f);
  EXPECT_LT(platform::Ui::EffectiveAlpha(*pop), 0.01f);
}

}  // namespace
}  // namespace achievementstest
