#include "scenes/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "flow/AnimationBackground.h"
#include "flow/CountBadge.h"
#include "flow/MenuScreens.h"
#include "flow/SceneManagerScript.h"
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
#include "scenes/EnemyTemplates.h"
#include "scenes/GameSetup.h"
#include "scenes/MenuData.h"
#include "scenes/MenuScreenPanel.h"
#include "scenes/Palette.h"
#include "scenes/RunPanels.h"
#include "scenes/SettingsScreen.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"

// The menu is drawn from silk on night: two corner webs (spokes and sagging rings) at the right,
// a spider hanging on its thread at the left that sways slowly, the looks of the enemies
// drifting dimly across from off the left edge to off the right (AnimationBackground: the
// camera shows less than the 10 units of a drift, so each figure enters and leaves off
// screen), and the title above the controls. All of it is in assets/menu.json.

namespace game {
namespace {

using namespace platform;

constexpr float kPi = 3.14159265f;
const menu_data::Menu& Data() { return menu_data::MenuData(); }

Vec2 Polar(Vec2 centre, float radius, float degrees) {
  float a = degrees * kPi / 180.0f;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A web in its corner: spokes, then rings that sag a little between spokes.
void AddCornerWeb(const menu_data::Web& w) {
  const menu_data::WebLook& look = Data().webLook;
  GameObject* web = GameObject::Create(w.name);
  auto* shape = web->AddComponent<ShapeRenderer>();
  shape->sortingOrder = look.order;
  shape->lit = false;
  const int spokes = std::max(look.spokes, 2);
  auto spokeAt = [&](int i) { return w.from + (w.to - w.from) * static_cast<float>(i) / (spokes - 1); };
  for (int i = 0; i < spokes; ++i)
    shape->Add(VectorShape::Line({w.corner, Polar(w.corner, w.reach, spokeAt(i))}, look.spokeWidth, look.spoke));
  for (float r = look.ringStart; look.ringStep > 0.0f && r < w.reach; r += look.ringStep) {
    std::vector<Vec2> points;
    for (int i = 0; i < spokes - 1; ++i) {
      points.push_back(Polar(w.corner, r, spokeAt(i)));
      points.push_back(Polar(w.corner, r * look.sag, (spokeAt(i) + spokeAt(i + 1)) * 0.5f));
    }
    points.push_back(Polar(w.corner, r, w.to));
    shape->Add(VectorShape::Line(points, look.ringWidth, look.ring));
  }
}

// A spider on a thread from above the screen, swaying a few degrees in real time.
void AddHangingSpider(const menu_data::HangingSpider& d) {
  GameObject* pivot = GameObject::Create("HangingSpider");
  pivot->transform().localPosition = d.anchor;
  auto* shape = pivot->AddComponent<ShapeRenderer>();
  shape->sortingOrder = d.order;
  shape->lit = false;
  const Vec2 body{0.0f, -d.thread};
  auto at = [&](Vec2 local) { return body + local * d.scale; };
  shape->Add(VectorShape::Line({{0, 0}, body}, d.threadWidth, d.threadColor));
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    for (int k = 0; k < d.legs; ++k) {
      const float lift = d.legLift - d.legStep * static_cast<float>(k);
      Vec2 knee = at({s * d.knee.x, lift + d.knee.y});
      Vec2 foot = at({s * d.foot.x, lift + d.foot.y});
      shape->Add(VectorShape::Line({body, knee, foot}, d.legWidth * d.scale, d.legColor));
    }
  }
  shape->Add(VectorShape::Circle(body, d.bodyRadius * d.scale, d.color));
  shape->Add(VectorShape::Circle(at({0, d.headAbove}), d.headRadius * d.scale, d.color));
  shape->Add(VectorShape::Circle(at({-d.eye.x, d.eye.y}), d.eyeRadius * d.scale, d.eyeColor));
  shape->Add(VectorShape::Circle(at(d.eye), d.eyeRadius * d.scale, d.eyeColor));

  auto sway = std::make_shared<AnimationClip>("Sway", d.swaySeconds, true);
  std::vector<Keyframe> keys;
  for (int i = 0; i <= 16; ++i) {
    float t = d.swaySeconds * static_cast<float>(i) / 16.0f;
    keys.push_back({t, d.swayDegrees * std::sin(t * 2.0f * kPi / d.swaySeconds)});
  }
  sway->AddTrack("", AnimationProperty::LocalRotation, keys);
  auto* player = pivot->AddComponent<AnimationPlayer>();
  player->clip = sway;
  player->updateMode = AnimationUpdateMode::UnscaledTime;
}

// The figures: an enemy's look, nothing of its behaviour, dimmed and scaled.
std::string FigureTemplate(const std::string& enemy) { return "MenuFigure_" + enemy; }

void RegisterFigures(const menu_data::Background& d) {
  for (const std::string& enemy : d.figures)
    World::RegisterTemplate(FigureTemplate(enemy), [enemy, &d](GameObject& root) {
      if (!enemy_templates::AddLook(enemy, root)) Log::Warning("Content: menu.json: no enemy look \"" + enemy + "\"");
      root.transform().localScale = {d.scale, d.scale};
      const int base = survival_data::EnemiesData().order;
      std::vector<GameObject*> all{&root};
      for (size_t i = 0; i < all.size(); ++i)
        for (Transform* child : all[i]->transform().children()) all.push_back(child->gameObject());
      for (GameObject* o : all)
        if (auto* shape = o->GetComponent<ShapeRenderer>()) {
          shape->color = d.tint;
          shape->sortingOrder = d.order + (shape->sortingOrder - base);
        }
    });
}

void AddBackground(const menu_data::Background& d) {
  RegisterFigures(d);
  GameObject* obj = GameObject::Create("AnimationBackground");
  auto* background = obj->AddComponent<AnimationBackground>();
  background->timeToWait = d.timeToWait;
  background->fadeDistance = d.fade;
  for (size_t i = 0; i < d.points.size(); ++i) {
    GameObject* point = GameObject::Create("Point" + std::to_string(i), &obj->transform());
    point->transform().localPosition = d.points[i];
    background->points.emplace_back(point);
  }
  for (const std::string& enemy : d.figures) background->enemies.push_back(FigureTemplate(enemy));
}

void AddBadge(Button* control, const ui_layout::MenuBadge& d) {
  GameObject* badge = GameObject::Create("Badge", control->transform());
  badge->transform().localPosition = d.at;
  Ui::MakeImage(badge, "Disc", {0, 0}, {d.diameter, d.diameter}, d.fill, ImageShape::Circle);
  Label* count = Ui::MakeLabel(badge, "Count", {0, 0}, "", d.fontSize, d.text);
  control->gameObject()->AddComponent<CountBadge>([badge, count](CountBadge& b) {
    b.count = UnclaimedCompletions;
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
  camera->orthographicSize = Data().viewHalfHeight;
  camera->backgroundColor = palette::kNight;

  AddBackground(Data().background);
  for (const menu_data::Web& web : Data().webs) AddCornerWeb(web);
  AddHangingSpider(Data().spider);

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
