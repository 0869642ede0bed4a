// The achievements screen in the real menu, from prepared save files: waiting completions are
// claimed with a finger on their claim controls, the reward bar fills and pays, and the screen
// opened again shows the same bar. And the pop-ups of a survival run, one at a time, in order,
// over play that goes on underneath.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "bot/AutoplayBot.h"
#include "flow/AchievementDisplayer.h"
#include "meta/AchievementsManager.h"
#include "platform/app/StateDump.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/AchievementsScreen.h"
#include "scenes/DumpSections.h"
#include "spider/PlayerMovement.h"
#include "state/GameManager.h"
#include "state/RunTally.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

using nlohmann::ordered_json;
using platform::Ui;

// Five entries as a returning player's save holds them: Web Hunter with two tiers waiting,
// Power Dash reached and waiting, the others counting.
constexpr const char* kValues = R"([
 {"name":"Web Hunter","maxValue":60,"currentValue":3,"newValues":[10,25,60],"price":1,"indexOfValue":2,
  "indexOfValueCompleted":2,"isDisabled":false,"canComplete":true},
 {"name":"Big Catch","maxValue":2,"currentValue":0,"newValues":[2,3],"price":1,"indexOfValue":0,
  "indexOfValueCompleted":0,"isDisabled":false,"canComplete":true},
 {"name":"High Flyer","maxValue":10,"currentValue":0,"newValues":[10,30],"price":1,"indexOfValue":0,
  "indexOfValueCompleted":0,"isDisabled":false,"canComplete":true},
 {"name":"Power Dash","maxValue":1,"currentValue":1,"newValues":[1],"price":1,"indexOfValue":1,
  "indexOfValueCompleted":1,"isDisabled":false,"canComplete":true},
 {"name":"Level Master","maxValue":19,"currentValue":0,"newValues":[19],"price":2,"indexOfValue":0,
  "indexOfValueCompleted":0,"isDisabled":false,"canComplete":true}])";
constexpr const char* kCounters = R"({"rewardAmount":25,"achievementsToCompleteForReward":3,
 "rewardAmountSliderValue":1,"rewardAmountSliderMinValue":0,"enemiesKilledTotal":3,"multiKill":0,"score":0,
 "powerUpCollected":1,"levelsUnlocked":0})";

class AchievementsInTheMenu : public RealScene {
 protected:
  platform::GameObject* screen = nullptr;

  void SetUp() override {
    RealScene::SetUp();
    std::ofstream(saves / "AchievementsValues.json") << kValues;
    std::ofstream(saves / "AchievementsManagerData.json") << kCounters;
    std::ofstream(saves / "GameManagerData.json") << R"({"isFirstTimePlaying": false, "rubinsCounter": 5})";
    game::RegisterDumpSections();
    Open("MenuScene");
    Step(2);
    platform::Transform* t = GameObject::Find("Menu")->transform().Find("AchievementsScreen");
    ASSERT_NE(t, nullptr);
    screen = t->gameObject();
  }

  // Opened from the menu's control, closed with its BACK, both with a finger.
  void OpenScreen() {
    TapOn(GameObject::Find("AchievementsButton"));
    ASSERT_TRUE(screen->activeInHierarchy());
    Seconds(1.5f);  // the bars fill, the claim controls appear
  }
  void CloseScreen() {
    TapOn(screen->transform().Find("BackButton")->gameObject());
    Seconds(1.0f);
    ASSERT_FALSE(screen->activeInHierarchy());
  }
  void TapAt(const std::string& control) { TapOn(GameObject::Find(control)); }
  void TapOn(GameObject* c) {
    ASSERT_NE(c, nullptr);
    const platform::Vec2 at = Ui::CanvasPosition(*c);
    const std::string xy = std::to_string(at.x) + " " + std::to_string(at.y);
    Play({"0 down " + xy, "4 up " + xy});
    Step(6);
  }
  ordered_json Dump() { return platform::StateDump::Build(*world); }
};

TEST_F(AchievementsInTheMenu, TapsClaimTheWaitingCompletionsAndTheBarPaysAndStaysTheSame) {
  EXPECT_EQ(game::UnclaimedCompletions(), 3);
  OpenScreen();
  ordered_json d = Dump();
  EXPECT_EQ(d["achievementsScreen"]["rows"][0]["state"], "completed");
  EXPECT_EQ(d["achievementsScreen"]["rows"][0]["description"], "Kill 10 Enemies.");
  EXPECT_EQ(d["achievementsScreen"]["rows"][0]["badge"], "2");
  EXPECT_EQ(d["achievementsScreen"]["rows"][1]["state"], "open");

  TapAt("ClaimButton0");
  Seconds(1.5f);
  TapAt("ClaimButton0");
  Seconds(1.5f);
  TapAt("ClaimButton3");
  Seconds(1.0f);

  d = Dump();
  EXPECT_EQ(d["achievementsValues"][0]["indexOfValueCompleted"], 0);
  EXPECT_EQ(d["achievementsValues"][0]["canComplete"], true);
  EXPECT_EQ(d["achievementsValues"][3]["indexOfValueCompleted"], 0);
  EXPECT_EQ(d["achievementsValues"][3]["isDisabled"], true);
  // 1 + 3 claimed points: one full bar of 3 paid 25 rubies, 1 point carried into 3..6.
  EXPECT_EQ(d["achievementsManagerData"]["rewardAmountSliderValue"], 4);
  EXPECT_EQ(d["achievementsManagerData"]["rewardAmountSliderMinValue"], 3);
  EXPECT_EQ(d["gameManagerData"]["rubinsCounter"], 30);
  const ordered_json& screenDump = d["achievementsScreen"];
  EXPECT_EQ(screenDump["open"], true);
  EXPECT_EQ(screenDump["unclaimed"], 0);
  EXPECT_EQ(screenDump["rewardBar"]["bar"], (ordered_json{{"min", 3.0}, {"max", 6.0}, {"value", 4.0}}));
  EXPECT_EQ(screenDump["rewardBar"]["fillsPaid"], 1);
  EXPECT_EQ(screenDump["rows"][0]["state"], "open");
  EXPECT_EQ(screenDump["rows"][0]["description"], "Kill 60 Enemies.");
  EXPECT_EQ(screenDump["rows"][3]["state"], "disabled");
  EXPECT_EQ(d["labels"]["Menu/AchievementsScreen/RewardPanel/Rubies"], "30");
  // Nothing went through to the menu under the screen.
  EXPECT_EQ(d["scene"], "MenuScene");

  CloseScreen();
  OpenScreen();
  d = Dump();
  EXPECT_EQ(d["achievementsScreen"]["rewardBar"]["bar"], (ordered_json{{"min", 3.0}, {"max", 6.0}, {"value", 4.0}}));
  EXPECT_EQ(d["gameManagerData"]["rubinsCounter"], 30);
  EXPECT_EQ(d["achievementsScreen"]["rows"][3]["state"], "disabled");
}

class AchievementPopUpsInPlay : public RealScene {
 protected:
  platform::Ref<game::AchievementDisplayer> displayer;

  void OpenSurvival() {
    ReturningPlayer();
    Open("SurvivalScene", 3);
    Step(1);
    displayer = world->FindObjectOfType<game::AchievementDisplayer>();
    ASSERT_TRUE(displayer);
  }
  std::string Shown() const {
    platform::Transform* t = displayer->achievementUI->transform().Find("Content");
    return t->GetChild(1)->gameObject()->GetComponent<platform::Label>()->text;
  }
};

TEST_F(AchievementPopUpsInPlay, TenKillsOfARunPopUpOneAtATimeInTheOrderTheyCame) {
  OpenSurvival();
  // Web Hunter's tiers at 1, 2, 3 and 4 kills complete at the 1st, 3rd, 6th and 10th kill;
  // Big Catch is out of reach.
  auto& values = game::AchievementsManager::instance->achievementsValues;
  values[0].newValues = {1, 2, 3, 4, 100};
  values[0].maxValue = 1;
  values[1].newValues = {1000};
  values[1].maxValue = 1000;
  // The bot plays; nothing can end the run meanwhile.
  Spider()->GetComponent<platform::Collider2D>()->SetEnabled(false);
  game::AutoplayBot bot;
  world->input().AddSource(&bot);
  std::vector<std::pair<std::string, int>> runs;  // what showed, for how many frames
  for (int frame = 0; frame < Frames(240.0f) && (game::RunTally::Get().kills < 10 || displayer->isRunning); ++frame) {
    Step(1);
    const std::string now = displayer->isRunning ? Shown() : "";
    if (runs.empty() || runs.back().first != now) runs.emplace_back(now, 0);
    ++runs.back().second;
  }
  world->input().RemoveSource(&bot);
  ASSERT_GE(game::RunTally::Get().kills, 10);

  std::vector<std::string> shown;
  for (const auto& [text, frames] : runs) {
    if (text.empty()) continue;
    shown.push_back(text);
    // Each stays its whole time before the next (a run of two equal texts would be one run).
    EXPECT_NEAR(frames, Frames(2.8f), 2) << text;
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Kill 1 Enemy.", "Kill 2 Enemies.", "Kill 3 Enemies.", "Kill 4 Enemies."}));
  EXPECT_EQ(displayer->shown, 4);
}

TEST_F(AchievementPopUpsInPlay, AShotStartedOnThePopUpStillShoots) {
  OpenSurvival();
  Seconds(3.0f);  // the fly-in is over
  ASSERT_TRUE(game::GameManager::instance);
  game::AchievementsManager::instance->achievementsValues[0].newValues = {1};
  game::GameManager::instance->EnemySurvivalKilled();
  Seconds(0.5f);
  ASSERT_TRUE(displayer->isRunning);
  // A drag from the pop-up's bar (the one part of it a press could land on), straight down:
  // the spider flies up.
  GameObject* bar = displayer->achievementUI->transform().Find("Content/Bar")->gameObject();
  const platform::Vec2 p = Ui::CanvasPosition(*bar);
  const float x = p.x, y = p.y;
  auto at = [](float px, float py) { return std::to_string(px) + " " + std::to_string(py); };
  Play({"0 down " + at(x, y), "3 move " + at(x, y + 60), "6 move " + at(x, y + 150), "8 up " + at(x, y + 150)});
  Step(12);
  EXPECT_TRUE(Spider()->GetComponent<game::PlayerMovement>()->flying);
}

// Where each play scene puts its pop-up: clear of the score (or moves), the pause control and
// the level selector's title and PLAY.
TEST_F(AchievementPopUpsInPlay, ThePopUpKeepsClearOfTheScoreAndThePauseControl) {
  for (const char* scene : {"SurvivalScene", "GameScene"}) {
    SCOPED_TRACE(scene);
    if (world) world->Shutdown();
    Open(scene);
    Step(2);
    auto* d = world->FindObjectOfType<game::AchievementDisplayer>();
    ASSERT_NE(d, nullptr);
    const platform::Rect pop = Ui::CanvasRect(*d->achievementUI);
    EXPECT_GE(pop.y, 0.0f);
    EXPECT_LE(pop.y + pop.h, Ui::kCanvasHeight);
    int checked = 0;
    for (GameObject* obj : world->Objects()) {
      const std::string& n = obj->name;
      // The selector's controls and title too: the pop-up of the last level comes up over it.
      if (n != "PauseButton" && n != "Score" && n != "Moves" && n != "Combo" && n != "PlayButton" && n != "Title")
        continue;
      const platform::Canvas* canvas = Ui::CanvasOf(*obj);
      if (!canvas || canvas->gameObject() == d->gameObject()) continue;
      platform::Rect r = Ui::CanvasRect(*obj);
      if (auto* label = obj->GetComponent<platform::Label>()) {
        // A label's text is centred on its anchor: its line's height around it, the canvas' width.
        const platform::Vec2 a = label->AnchorPoint();
        r = {0.0f, a.y - label->fontSize / 2, Ui::kCanvasWidth, label->fontSize};
      }
      const bool apart = r.y + r.h <= pop.y || pop.y + pop.h <= r.y || r.x + r.w <= pop.x || pop.x + pop.w <= r.x;
      EXPECT_TRUE(apart) << obj->name;
      ++checked;
    }
    EXPECT_GE(checked, 2);  // at least the pause control and the score or moves
  }
}

}  // namespace
}  // namespace feeltest
