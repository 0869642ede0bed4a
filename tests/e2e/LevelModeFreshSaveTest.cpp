// From a fresh save: the menu's "Levels" control, the first level played with taps and shots,
// won: level 2 unlocked and targeted, 3 stars on the first panel; going to the background
// writes the saves, and a new start shows the same panels.
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

#include "flow/LevelSelecter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/Ui.h"
#include "scenes/UiLayout.h"
#include "support/LevelScene.h"
#include "support/Taps.h"

namespace leveltest {
namespace {

class LevelModeFreshSave : public LevelFixture {
 protected:
  /// The shots of a solution script, moved to start `from` frames after its play tap.
  std::string ShotsOf(int level, uint64_t from) {
    // Plain token reads (std::regex trips gcc 12's maybe-uninitialized warning in optimised builds).
    std::string text = ReadFile(Solution(level)), out;
    std::istringstream in(text);
    std::string line;
    long long tapAt = -1;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string frame, verb, rest;
      if (!(words >> frame >> verb) || frame.empty() || !std::isdigit(static_cast<unsigned char>(frame[0]))) continue;
      std::getline(words >> std::ws, rest);
      if (verb == "down" && rest == "540 1690") tapAt = std::stoll(frame);
      if (tapAt >= 0 && (verb == "wdown" || verb == "wup"))
        out += std::to_string(from + static_cast<uint64_t>(std::stoll(frame) - tapAt)) + " " + verb + " " + rest + "\n";
    }
    return out;
  }
  std::vector<int> StarsShown() {
    std::vector<int> out;
    auto* selecter = world->FindObjectOfType<game::LevelSelecter>();
    for (auto& image : selecter->images) {
      int n = 0;
      for (auto* s : image->transform()->GetChild(0)->children()) n += s->gameObject()->activeSelf() ? 1 : 0;
      out.push_back(n);
    }
    return out;
  }
};

TEST_F(LevelModeFreshSave, LevelsFromTheMenuPlayTheFirstLevelAndKeepItsStars) {
  Open("MenuScene");
  Frames(5);
  const platform::Vec2 levelsAt = game::ui_layout::ButtonOf(game::ui_layout::UiData().menu, "LevelsButton").at;
  Play(support::TapLines(FrameCount() + 1, static_cast<int>(levelsAt.x), static_cast<int>(levelsAt.y)));
  ASSERT_TRUE(FramesUntil([&] { return world->activeSceneName() == "GameScene"; }, 180));
  Frames(20);
  auto* selecter = world->FindObjectOfType<game::LevelSelecter>();
  ASSERT_TRUE(selecter);
  EXPECT_EQ(selecter->ScrollRect->TargetedPanel(), 0);
  EXPECT_FALSE(selecter->images[0]->color.r < 0.5f) << "level 1 is open";
  EXPECT_TRUE(selecter->images[1]->color.r < 0.5f) << "level 2 is locked";

  uint64_t tap = FrameCount() + 1;
  Play(std::to_string(tap) + " down 540 1690\n" + std::to_string(tap + 2) + " up 540 1690\n" + ShotsOf(0, tap));
  ASSERT_TRUE(FramesUntil([&] { return Run()->state() == game::LevelSpawner::State::Ending; }, 600));
  ASSERT_TRUE(FramesUntil([&] { return Run()->state() == game::LevelSpawner::State::Selecting; }, 300));
  Frames(150);  // stars scored, the list moved on
  EXPECT_EQ(Record().levelIndexUnlockedMax, 1);
  EXPECT_EQ(Saved(0).stars, 3);
  EXPECT_EQ(Record().eyesCollected, 3) << "one eye for each star newly earned";
  // The spider came back to the rest rectangle beside the selector: a canvas object, so to the
  // world point under it, not to its canvas coordinates taken as world units.
  platform::GameObject* rest = platform::GameObject::Find("SpiderRestPoint");
  ASSERT_NE(rest, nullptr);
  const platform::Vec2 restAt = platform::Camera::main()->ScreenToWorldPoint(platform::Ui::CanvasPosition(*rest));
  const platform::Vec2 spiderAt = Spider()->transform().position();
  EXPECT_NEAR(spiderAt.x, restAt.x, 0.05f);
  EXPECT_NEAR(spiderAt.y, restAt.y, 0.05f);
  EXPECT_EQ(selecter->ScrollRect->TargetedPanel(), 1);
  EXPECT_EQ(Record().levelIndexSelected, 1);
  EXPECT_FLOAT_EQ(selecter->images[1]->color.r, 1.0f) << "level 2 brightened";
  const std::vector<int> shown = StarsShown();
  EXPECT_EQ(shown[0], 3);

  Play(std::to_string(FrameCount() + 1) + " background\n");
  Frames(3);
  auto record = nlohmann::json::parse(ReadFile(saves / "GameManagerData.json"), nullptr, false);
  auto levels = nlohmann::json::parse(ReadFile(saves / "StarSistemData.json"), nullptr, false);
  ASSERT_TRUE(record.is_object() && levels.is_array()) << "the background wrote the saves";
  EXPECT_EQ(record["levelIndexUnlockedMax"], 1);
  EXPECT_EQ(levels[0]["stars"], 3);
  Close();
  Open();
  Frames(10);
  EXPECT_EQ(StarsShown(), shown);
  selecter = world->FindObjectOfType<game::LevelSelecter>();
  EXPECT_EQ(selecter->ScrollRect->TargetedPanel(), 1);
  EXPECT_FALSE(selecter->images[1]->color.r < 0.5f);
  EXPECT_TRUE(selecter->images[2]->color.r < 0.5f);
}

}  // namespace
}  // namespace leveltest
