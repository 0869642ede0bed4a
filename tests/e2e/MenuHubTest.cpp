// The menu as the hub, driven as a finger and the keys drive it: the screens over the menu open
// from their controls and close again with BACK, Escape or Back; the controls under an open
// screen take no press; Escape on the bare menu asks before quitting; the play scenes are
// reached from the menu and lead back to it; the achievements control counts what waits to be
// claimed.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "flow/MenuScreens.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class MenuHub : public RealScene {
 protected:
  game::MenuScreens* Hub() const { return world->FindObjectOfType<game::MenuScreens>(); }
  std::string Scene() const { return world->activeSceneName(); }

  /// A finger's tap on the control at `path` (an object path or a name), at its canvas place,
  /// then a few frames.
  void TapAt(const std::string& path) {
    GameObject* control = Object(path);
    ASSERT_NE(control, nullptr) << path;
    Vec2 at = platform::Ui::CanvasPosition(*control);
    std::string xy = std::to_string(at.x) + " " + std::to_string(at.y);
    Play({"0 down " + xy, "3 up " + xy});
    Step(6);
  }
  void Key(const std::string& name) {
    Play({"0 key " + name});
    Step(3);
  }
  static GameObject* Object(const std::string& path) {
    if (path.find('/') == std::string::npos) return GameObject::Find(path);
    GameObject* root = GameObject::Find(path.substr(0, path.find('/')));
    platform::Transform* t = root ? root->transform().Find(path.substr(path.find('/') + 1)) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) const {
    GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  bool WaitForScene(const std::string& name, float seconds = 3.0f) {
    for (int i = 0; i < Frames(seconds); ++i) {
      if (Scene() == name) return true;
      Step();
    }
    return Scene() == name;
  }
};

struct ScreenCase {
  const char* name;
  const char* control;  // on the menu
  const char* screen;   // under the menu's canvas
  const char* close;    // "tap" (its BACK), or a key
};

class MenuScreensCase : public MenuHub, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(MenuScreensCase, OpensOverTheMenuWhichTakesNoPressUntilItCloses) {
  const ScreenCase& c = GetParam();
  Open("MenuScene");
  Step(5);
  const std::string screen = std::string("Menu/") + c.screen;
  ASSERT_FALSE(Shown(screen));
  TapAt(c.control);
  ASSERT_TRUE(Shown(screen)) << "opened by its control";
  EXPECT_EQ(Hub()->OpenCount(), 1u);

  // Under it: neither a finger on SURVIVAL nor a press by name does anything.
  TapAt("PlayButton");
  EXPECT_FALSE(world->ui().Press("LevelsButton"));
  Step(Frames(1.5f));
  EXPECT_EQ(Scene(), "MenuScene");
  EXPECT_TRUE(Shown(screen));

  if (std::string(c.close) == "tap")
    TapAt(screen + "/BackButton");
  else
    Key(c.close);
  EXPECT_FALSE(Shown(screen)) << "closed by " << c.close;
  EXPECT_FALSE(Shown("Menu/QuitPanel")) << "the key closed the screen only";
  EXPECT_EQ(Hub()->OpenCount(), 0u);

  // The menu answers again.
  TapAt("PlayButton");
  EXPECT_TRUE(WaitForScene("SurvivalScene"));
}

INSTANTIATE_TEST_SUITE_P(
    Hub, MenuScreensCase,
    ::testing::Values(ScreenCase{"AchievementsBack", "AchievementsButton", "AchievementsScreen", "tap"},
                      ScreenCase{"AchievementsEscape", "AchievementsButton", "AchievementsScreen", "escape"},
                      ScreenCase{"SettingsBack", "SettingsButton", "SettingsScreen", "tap"},
                      ScreenCase{"SettingsAndroidBack", "SettingsButton", "SettingsScreen", "back"}),
    [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

TEST_F(MenuHub, EscapeOnTheBareMenuAsksBeforeQuitting) {
  Open("MenuScene");
  Step(5);
  Key("escape");
  ASSERT_TRUE(Shown("Menu/QuitPanel"));
  EXPECT_FALSE(world->quitRequested());
  EXPECT_FALSE(world->ui().Press("PlayButton")) << "the menu waits under the question";
  Key("escape");
  EXPECT_FALSE(Shown("Menu/QuitPanel")) << "Escape says no";
  Key("back");
  ASSERT_TRUE(Shown("Menu/QuitPanel"));
  TapAt("Menu/QuitPanel/NoButton");
  EXPECT_FALSE(Shown("Menu/QuitPanel"));
  EXPECT_FALSE(world->quitRequested());
  Key("escape");
  TapAt("Menu/QuitPanel/YesButton");
  EXPECT_TRUE(world->quitRequested());
}

// The run's own ways back: survival through its pause panel (Escape pauses), level mode
// through its selector's MENU (Escape presses it).
TEST_F(MenuHub, EveryPlaySceneIsReachedByItsControlAndLeadsBackToTheMenu) {
  ReturningPlayer();
  Open("MenuScene");
  Step(5);
  TapAt("PlayButton");
  ASSERT_TRUE(WaitForScene("SurvivalScene"));
  Step(Frames(1.0f));
  Key("escape");
  ASSERT_TRUE(Shown("RunPanels/PauseMenu/PausePanel/Card"));
  TapAt("RunPanels/PauseMenu/PausePanel/Card/MenuButton");
  ASSERT_TRUE(WaitForScene("MenuScene"));

  Step(10);
  TapAt("LevelsButton");
  ASSERT_TRUE(WaitForScene("GameScene"));
  Step(Frames(1.0f));
  Key("escape");
  EXPECT_TRUE(WaitForScene("MenuScene"));
  Step(10);
  EXPECT_EQ(Hub()->OpenCount(), 0u) << "the menu comes back bare";
  EXPECT_TRUE(world->ui().Press("PlayButton"));
}

TEST_F(MenuHub, TheShopIsReachedAndLeadsBackWhenTheGameHasItAndOtherwiseTheMenuStaysUsable) {
  Open("MenuScene");
  Step(5);
  TapAt("ShopButton");
  if (platform::World::HasScene("ShopScene")) {
    ASSERT_TRUE(WaitForScene("ShopScene"));
    Step(Frames(1.0f));
    Key("escape");
    EXPECT_TRUE(WaitForScene("MenuScene", 4.0f)) << "Escape leads back from the shop";
  } else {
    Step(Frames(1.0f));
    EXPECT_EQ(Scene(), "MenuScene");
    EXPECT_FALSE(Hub()->leaving());
    EXPECT_TRUE(world->ui().Press("PlayButton"));
  }
}

TEST_F(MenuHub, TheAchievementsControlCountsUnclaimedCompletions) {
  // Entry 0 has two completed tiers waiting, entry 3 one; the others none.
  std::ofstream(saves / "AchievementsValues.json") << R"([
    {"name": "a", "maxValue": 10, "newValues": [10, 25, 50], "indexOfValue": 2, "indexOfValueCompleted": 2},
    {"name": "b", "maxValue": 10, "newValues": [10, 25, 50]},
    {"name": "c", "maxValue": 10, "newValues": [10, 25, 50]},
    {"name": "d", "maxValue": 10, "newValues": [10, 25, 50], "indexOfValue": 1, "indexOfValueCompleted": 1},
    {"name": "e", "maxValue": 10, "newValues": [10, 25, 50]}])";
  Open("MenuScene");
  Step(3);
  ASSERT_TRUE(Shown("AchievementsButton/Badge"));
  EXPECT_EQ(Object("AchievementsButton/Badge/Count")->GetComponent<platform::Label>()->text, "3");
}

TEST_F(MenuHub, TheAchievementsControlShowsNoBadgeWithNothingToClaim) {
  Open("MenuScene");
  Step(3);
  EXPECT_FALSE(Shown("AchievementsButton/Badge"));
}

// The living background of the real menu over 3000 frames: the figures are looks only (no
// collider, no tag, nothing of an enemy's behaviour), few at a time, always moving right, and each
// one appears off the left edge and is gone only once it has left off the right edge.
TEST_F(MenuHub, TheBackgroundFiguresAreFewInertAndCrossFromOffScreenToOffScreen) {
  Open("MenuScene");
  const platform::Aabb view = platform::Camera::main()->ViewBounds();
  struct Figure {
    platform::Ref<GameObject> obj;
    float extent = 0.0f;  // half its drawn width, world units
    float first = 0.0f, last = 0.0f;
  };
  std::vector<Figure> figures;
  size_t mostAlive = 0;
  int backwards = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    Step();
    size_t alive = 0;
    for (GameObject* o : world->Objects()) {
      if (o->name.rfind("MenuFigure_", 0) != 0 || o->transform().parent() || o->markedForRemoval()) continue;
      ++alive;
      const float x = o->transform().position().x;
      auto it = std::find_if(figures.begin(), figures.end(), [o](const Figure& f) { return f.obj.get() == o; });
      if (it == figures.end()) {
        Figure f{o, 0.0f, x, x};
        for (auto* shape : o->GetComponentsInChildren<platform::ShapeRenderer>()) {
          const platform::Aabb b = shape->LocalBounds(1.0f);
          const float scale = std::abs(shape->transform()->lossyScale().x);
          f.extent = std::max({f.extent, std::abs(b.min.x) * scale, std::abs(b.max.x) * scale,
                               std::abs(b.min.y) * scale, std::abs(b.max.y) * scale});
        }
        for (auto* c : o->GetComponentsInChildren<platform::Component>()) {
          EXPECT_TRUE(dynamic_cast<platform::ShapeRenderer*>(c) || dynamic_cast<platform::Transform*>(c))
              << o->name << " carries more than its look";
        }
        EXPECT_EQ(o->tag, "Untagged");
        figures.push_back(f);
        continue;
      }
      if (x <= it->last) ++backwards;
      it->last = x;
    }
    mostAlive = std::max(mostAlive, alive);
  }
  ASSERT_GE(figures.size(), 15u) << "one every 3 s";
  EXPECT_LE(mostAlive, 7u) << "at most 18 s / 3 s + 1 at a time";
  EXPECT_EQ(backwards, 0) << "every figure moves right every frame";
  int gone = 0;
  for (const Figure& f : figures) {
    EXPECT_GT(f.extent, 0.1f);
    EXPECT_LT(f.first + f.extent, view.min.x) << "appears off the left edge";
    if (f.obj) continue;
    ++gone;
    EXPECT_GT(f.last - f.extent, view.max.x) << "leaves off the right edge";
  }
  EXPECT_GE(gone, 10);
}

}  // namespace
}  // namespace feeltest
