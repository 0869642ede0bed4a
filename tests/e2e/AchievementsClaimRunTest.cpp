// The achievements screen through the real binary and a returning player's save files: a
// finger opens the screen from the menu, claims the waiting tiers on their claim controls, the
// dump shows the counts, the bar and the rubies; the screen opened again, and the game started
// again, show the same bar.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/AchievementsData.h"
#include "scenes/UiLayout.h"
#include "support/Files.h"
#include "support/Taps.h"

namespace fs = std::filesystem;

namespace {

namespace ad = game::achievements_data;
using platform::Vec2;

// Canvas places from the shipped layout (the screen's layout is in canvas pixels).
Vec2 MenuControl(const char* name) { return game::ui_layout::ButtonOf(game::ui_layout::UiData().menu, name).at; }
Vec2 Claim(int row) {
  const ad::Rows& r = ad::Data().screen.rows;
  const Vec2 c = ad::ButtonOf(r.buttons, "ClaimButton").at;
  return {r.first.x + c.x, r.first.y + r.step * static_cast<float>(row) + c.y};
}
// This one belongs to the top bar and is used as it stands, with no row offset.
Vec2 Back() { return ad::ButtonOf(ad::Data().screen.top.buttons, "BackButton").at; }

// Tap scripts take whole pixels; `lround` goes to the nearest one, where a plain cast would cut
// 99.9 down to 99.
std::string TapLines(int frame, Vec2 at) {
  return support::TapLines(frame, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

struct AchievementsClaimRun : ::testing::Test {
  // Has to stay above `dir`, which is initialised from it.
  support::ScratchDir scratch{"silkloop-achievements-claim"};
  fs::path dir = scratch.path();
  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    fs::create_directories(dir / "saves");
    // Starts with 5 rubies, the base for the 30 expected after one reward of 25.
    support::WriteFile(dir / "saves/GameManagerData.json", R"({"isFirstTimePlaying": false, "rubinsCounter": 5})");
    // The reward bar starts at 1 in the range 0 to 3, so two more claims fill it and a third
    // begins the next range.
    support::WriteFile(dir / "saves/AchievementsManagerData.json",
                       R"({"rewardAmount":25,"achievementsToCompleteForReward":3,"rewardAmountSliderValue":1,)"
                       R"("rewardAmountSliderMinValue":0,"enemiesKilledTotal":3,"multiKill":0,"score":0,)"
                       R"("powerUpCollected":1,"levelsUnlocked":0})");
    std::string values = "[";
    const char* names[] = {"Web Hunter", "Big Catch", "High Flyer", "Power Dash", "Level Master"};
    // Goes with `names` by position. The number that matters is `indexOfValueCompleted`, the tiers
    // reached but not yet claimed: 2 in row 0 and 1 in row 3, which makes the three claims of the
    // test.
    const char* tiers[] = {R"("maxValue":60,"newValues":[10,25,60],"indexOfValue":2,"indexOfValueCompleted":2)",
                           R"("maxValue":2,"newValues":[2,3],"indexOfValue":0,"indexOfValueCompleted":0)",
                           R"("maxValue":10,"newValues":[10,30],"indexOfValue":0,"indexOfValueCompleted":0)",
                           R"("maxValue":1,"newValues":[1],"indexOfValue":1,"indexOfValueCompleted":1)",
                           R"("maxValue":19,"newValues":[19],"indexOfValue":0,"indexOfValueCompleted":0)"};
    // Joins the five records into one JSON list; the comma goes before every record except the
    // first.
    for (int i = 0; i < 5; ++i)
      values += std::string(i ? "," : "") + R"({"name":")" + names[i] + R"(","currentValue":0,"price":1,)" + tiers[i] +
                R"(,"isDisabled":false,"canComplete":true})";
    support::WriteFile(dir / "saves/AchievementsValues.json", values + "]");
  }

  // Starts the binary without a window, feeds it the tap script and waits for it to end after
  // `frames` frames. The save folder is the same on every call, so a second run picks up what the
  // first one saved. Standard output is dropped, while errors go to a file that is shown when the
  // exit status is not 0.
  void Run(const std::string& name, const std::string& script, int frames) {
    support::WriteFile(dir / (name + ".txt"), script);
    const std::string cmd = "'" SILKLOOP_BINARY "' --headless --scene MenuScene --frames " + std::to_string(frames) +
                            " --save-dir '" + (dir / "saves").string() + "' --input '" +
                            (dir / (name + ".txt")).string() + "' >/dev/null 2>'" + (dir / (name + ".err")).string() +
                            "'";
    const int status = support::Shell(cmd);
    EXPECT_EQ(status, 0) << cmd << "\n" << support::ReadFile(dir / (name + ".err"));
  }
};

TEST_F(AchievementsClaimRun, TapsClaimTheTiersTheBarPaysAndStaysTheSameAfterReopeningAndRestarting) {
  const std::string dump = (dir / "claims.json").string(), again = (dir / "reopened.json").string();
  std::string script = TapLines(20, MenuControl("AchievementsButton"));
  // Row 0 is tapped twice on the same control, once per waiting tier, and row 3 once. The taps are
  // 100 frames apart, so each claim has time to finish before the next.
  script += TapLines(120, Claim(0)) + TapLines(220, Claim(0)) + TapLines(320, Claim(3));
  script += "400 dump " + dump + "\n";
  script += TapLines(410, Back()) + TapLines(470, MenuControl("AchievementsButton"));
  // The run must last beyond this frame, or the second dump would never be written; 570 leaves ten
  // to spare.
  script += "560 dump " + again + "\n";
  Run("claims", script, 570);
  // The last argument turns exceptions off, so a missing or broken dump gives a discarded value
  // and fails the next check instead of throwing.
  const nlohmann::json d = nlohmann::json::parse(support::ReadFile(dump), nullptr, false);
  ASSERT_FALSE(d.is_discarded());
  EXPECT_EQ(d["achievementsValues"][0]["indexOfValueCompleted"], 0);
  EXPECT_EQ(d["achievementsValues"][3]["indexOfValueCompleted"], 0);
  // Row 3 has a single tier, so claiming it leaves nothing to reach and the row is switched off.
  EXPECT_EQ(d["achievementsValues"][3]["isDisabled"], true);
  // 1 saved + 3 claimed points: one full bar of 3 paid 25 rubies, 1 point carried into 3..6.
  EXPECT_EQ(d["achievementsManagerData"]["rewardAmountSliderValue"], 4);
  EXPECT_EQ(d["achievementsManagerData"]["rewardAmountSliderMinValue"], 3);
  // 5 saved and 25 from the one full bar; the carried point pays nothing yet.
  EXPECT_EQ(d["gameManagerData"]["rubinsCounter"], 30);
  const nlohmann::json bar = {{"min", 3}, {"max", 6}, {"value", 4}};
  EXPECT_EQ(d["achievementsScreen"]["rewardBar"]["bar"], bar);
  EXPECT_EQ(d["achievementsScreen"]["unclaimed"], 0);
  EXPECT_EQ(d["achievementsScreen"]["rows"][3]["state"], "disabled");

  const nlohmann::json r = nlohmann::json::parse(support::ReadFile(again), nullptr, false);
  ASSERT_FALSE(r.is_discarded());
  EXPECT_EQ(r["achievementsScreen"]["open"], true);
  // Opening the screen again must neither move the bar nor pay the full bar a second time.
  EXPECT_EQ(r["achievementsScreen"]["rewardBar"]["bar"], bar);
  EXPECT_EQ(r["gameManagerData"]["rubinsCounter"], 30);

  // The saves written at quit: the next start opens the same bar.
  const std::string restarted = (dir / "restarted.json").string();
  // A new process with only the save files to go by. It makes no claim, so whatever it shows was
  // stored by the first run.
  Run("restart", TapLines(20, MenuControl("AchievementsButton")) + "120 dump " + restarted + "\n", 130);
  const nlohmann::json s = nlohmann::json::parse(support::ReadFile(restarted), nullptr, false);
  ASSERT_FALSE(s.is_discarded());
  EXPECT_EQ(s["achievementsScreen"]["rewardBar"]["bar"], bar);
  // No bar was filled in this run, and the one paid earlier must not be paid again on loading, so
  // the rubies stay at 30.
  EXPECT_EQ(s["achievementsScreen"]["rewardBar"]["fillsPaid"], 0);
  EXPECT_EQ(s["gameManagerData"]["rubinsCounter"], 30);
}

}  // namespace
