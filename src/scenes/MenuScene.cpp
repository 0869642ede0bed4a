#include "scenes/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "flow/CountBadge.h"
#include "flow/MenuScreens.h"
#include "flow/SceneManagerScript.h"
#include "meta/AchievementsManager.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"
#include "scenes/AchievementsScreen.h"
#include "scenes/GameSetup.h"
#include "scenes/MenuScreenPanel.h"
#include "scenes/Palette.h"
#include "scenes/RunPanels.h"
#include "scenes/SettingsScreen.h"
#include "scenes/UiLayout.h"

// The menu is drawn from silk on night: two corner webs (spokes and sagging rings) at the right,
// a spider hanging on its thread at the left that sways slowly, and the title above one bright
// control. The camera shows 19.2 world units of height, so one world unit is 100 canvas pixels
// and the canvas centre is the world origin.

namespace game {
namespace {

using namespace platform;

constexpr float kViewHalfHeight = 9.6f;
constexpr float kPi = 3.14159265f;

Vec2 Polar(Vec2 centre, float radius, float degrees) {
  float a = degrees * kPi / 180.0f;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A web in the corner `centre`, spanning `fromDeg` to `toDeg`: spokes, then rings that sag a
// little between spokes as real silk does.
void AddCornerWeb(const std::string& name, Vec2 centre, float fromDeg, float toDeg, float reach) {
  GameObject* web = GameObject::Create(name);
  auto* shape = web->AddComponent<ShapeRenderer>();
  shape->sortingOrder = 1;
  shape->lit = false;
  const int spokes = 6;
  const Color spoke = palette::kSilk.WithAlpha(0.22f);
  const Color ring = palette::kSilk.WithAlpha(0.16f);
  for (int i = 0; i < spokes; ++i) {
    float deg = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / (spokes - 1);
    shape->Add(VectorShape::Line({centre, Polar(centre, reach, deg)}, 0.025f, spoke));
  }
  for (float r = 0.9f; r < reach; r += 0.8f) {
    std::vector<Vec2> points;
    for (int i = 0; i < spokes - 1; ++i) {
      float a = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / (spokes - 1);
      float b = fromDeg + (toDeg - fromDeg) * static_cast<float>(i + 1) / (spokes - 1);
      points.push_back(Polar(centre, r, a));
      points.push_back(Polar(centre, r * 0.93f, (a + b) * 0.5f));
    }
    points.push_back(Polar(centre, r, toDeg));
    shape->Add(VectorShape::Line(points, 0.018f, ring));
  }
}

// A spider on a thread from the top of the screen, swaying a few degrees in real time.
void AddHangingSpider(Vec2 anchor, float threadLength) {
  GameObject* pivot = GameObject::Create("HangingSpider");
  pivot->transform().localPosition = anchor;
  auto* shape = pivot->AddComponent<ShapeRenderer>();
  shape->sortingOrder = 2;
  shape->lit = false;
  Vec2 body{0.0f, -threadLength};
  shape->Add(VectorShape::Line({{0, 0}, body}, 0.02f, palette::kSilk.WithAlpha(0.5f)));
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 4; ++k) {
      float s = static_cast<float>(side);
      float lift = 0.22f - 0.13f * static_cast<float>(k);
      Vec2 knee{body.x + s * 0.32f, body.y + lift + 0.12f};
      Vec2 foot{body.x + s * 0.5f, body.y + lift - 0.16f};
      shape->Add(VectorShape::Line({body, knee, foot}, 0.035f, palette::kSilk.WithAlpha(0.85f)));
    }
  }
  shape->Add(VectorShape::Circle(body, 0.24f, palette::kSilk));
  shape->Add(VectorShape::Circle({body.x, body.y + 0.3f}, 0.14f, palette::kSilk));
  shape->Add(VectorShape::Circle({body.x - 0.06f, body.y + 0.33f}, 0.03f, palette::kNight));
  shape->Add(VectorShape::Circle({body.x + 0.06f, body.y + 0.33f}, 0.03f, palette::kNight));

  auto sway = std::make_shared<AnimationClip>("Sway", 4.0f, true);
  std::vector<Keyframe> keys;
  for (int i = 0; i <= 16; ++i) {
    float t = 4.0f * static_cast<float>(i) / 16.0f;
    keys.push_back({t, 4.0f * std::sin(t * 2.0f * kPi / 4.0f)});
  }
  sway->AddTrack("", AnimationProperty::LocalRotation, keys);
  auto* player = pivot->AddComponent<AnimationPlayer>();
  player->clip = sway;
  player->updateMode = AnimationUpdateMode::UnscaledTime;
}

// Unclaimed completions of every achievement (the badge on ACHIEVEMENTS).
int UnclaimedAchievements() {
  const AchievementsManager* m = AchievementsManager::instance.get();
  if (!m) return 0;
  int n = 0;
  for (const AchievementsManager::AchievementsValues& v : m->achievementsValues)
    n += std::max(v.indexOfValueCompleted, 0);
  return n;
}

void AddBadge(Button* control, const ui_layout::MenuBadge& d) {
  GameObject* badge = GameObject::Create("Badge", control->transform());
  badge->transform().localPosition = d.at;
  Ui::MakeImage(badge, "Disc", {0, 0}, {d.diameter, d.diameter}, d.fill, ImageShape::Circle);
  Label* count = Ui::MakeLabel(badge, "Count", {0, 0}, "", d.fontSize, d.text);
  control->gameObject()->AddComponent<CountBadge>([badge, count](CountBadge& b) {
    b.count = UnclaimedAchievements;
    b.badge = badge;
    b.text = count;
  });
}

// A screen over the menu whose direct child "BackButton" closes it.
GameObject* AddScreen(MenuScreens* screens, GameObject* panel) {
  Ref<MenuScreens> hub = screens;
  if (Transform* back = panel->transform().Find("BackButton"))
    if (auto* button = back->gameObject()->GetComponent<Button>())
      button->AddListener([hub] {
        if (hub) hub->CloseTop();
      });
  return panel;
}

}  // namespace

// The hub. Every screen is reached from here and leads back: SURVIVAL and LEVELS leave for the
// play scenes behind the transition image, SHOP for the shop scene; ACHIEVEMENTS and SETTINGS
// open their screens over the menu (MenuScreens), whose BACK, Escape or Back close them again.
// Escape on the bare menu asks "Quit?". The controls sit in the lower half, under the thumb.
void BuildMenuScene() {
  setup::BuildGameManager();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->backgroundColor = palette::kNight;

  for (const ui_layout::MenuWeb& web : ui_layout::UiData().menuWebs)
    AddCornerWeb(web.name, web.corner, web.from, web.to, web.reach);
  AddHangingSpider({-3.9f, kViewHalfHeight}, 10.2f);

  GameObject* loader = GameObject::Create("SceneManager");
  loader->AddComponent<SceneManagerScript>();

  Canvas* canvas = Ui::MakeCanvas("Menu");
  GameObject* root = canvas->gameObject();
  const ui_layout::Ui& ui = ui_layout::UiData();
  const ui_layout::PanelLayout& layout = ui.menu;
  PanelGroup* controls = Ui::MakePanel(root, "MenuControls");
  GameObject* menu = controls->gameObject();
  ui_layout::MakeLabel(menu, ui_layout::LabelOf(layout, "Title"));
  ui_layout::MakeLabel(menu, ui_layout::LabelOf(layout, "Subtitle"));

  auto* screens = root->AddComponent<MenuScreens>([&](MenuScreens& s) {
    s.menu = controls;
    s.fadeIn = ui.screens.fadeIn;
  });
  Ref<MenuScreens> hub = screens;
  Animator* transition = BuildTransitionImage();
  Ref<Animator> transitionRef = transition;
  // Leaving behind the transition image; one press leaves (the menu's controls stop).
  auto leaveFor = [hub, transitionRef](void (SceneManagerScript::*load)()) {
    return [hub, transitionRef, load] {
      if (!hub || hub->leaving()) return;
      hub->Leave();
      if (transitionRef) transitionRef->Play("WhiteImageFadeIn");
      if (SceneManagerScript::instance) (SceneManagerScript::instance.get()->*load)();
    };
  };
  ui_layout::MakeButton(menu, ui_layout::ButtonOf(layout, "PlayButton"))
      ->AddListener(leaveFor(&SceneManagerScript::LoadSurvivalScene));
  // Level mode: the selector of the hand-made levels.
  ui_layout::MakeButton(menu, ui_layout::ButtonOf(layout, "LevelsButton"))
      ->AddListener(leaveFor(&SceneManagerScript::LoadGameScene));
  ui_layout::MakeButton(menu, ui_layout::ButtonOf(layout, "ShopButton"))->AddListener([hub] {
    if (!hub || hub->leaving()) return;
    if (!World::HasScene("ShopScene")) {
      Log::Warning("Menu: the shop is not built into this game");
      return;
    }
    hub->Leave();
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadShopScene();
  });
  Button* achievements = ui_layout::MakeButton(menu, ui_layout::ButtonOf(layout, "AchievementsButton"));
  AddBadge(achievements, ui.menuBadge);
  Button* settings = ui_layout::MakeButton(menu, ui_layout::ButtonOf(layout, "SettingsButton"));

  Ref<GameObject> achievementsScreen = AddScreen(screens, BuildAchievementsScreen(&root->transform()));
  Ref<GameObject> settingsScreen = AddScreen(screens, BuildSettingsScreen(&root->transform()));
  achievements->AddListener([hub, achievementsScreen] {
    if (hub) hub->Open(achievementsScreen.get());
  });
  settings->AddListener([hub, settingsScreen] {
    if (hub) hub->Open(settingsScreen.get());
  });

  GameObject* quit = BuildMenuScreenPanel(&root->transform(), "QuitPanel", ui.quit);
  screens->quitPanel = quit;
  quit->transform().Find("YesButton")->gameObject()->GetComponent<Button>()->AddListener([hub] {
    if (hub) hub->Quit();
  });
  quit->transform().Find("NoButton")->gameObject()->GetComponent<Button>()->AddListener([hub] {
    if (hub) hub->CloseTop();
  });
}

}  // namespace game
