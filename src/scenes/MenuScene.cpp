#include "scenes/MenuScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "flow/SceneManagerScript.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/GameSetup.h"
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

}  // namespace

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
  const ui_layout::PanelLayout& layout = ui_layout::UiData().menu;
  ui_layout::MakeLabel(root, ui_layout::LabelOf(layout, "Title"));
  ui_layout::MakeLabel(root, ui_layout::LabelOf(layout, "Subtitle"));

  Button* play = ui_layout::MakeButton(root, ui_layout::ButtonOf(layout, "PlayButton"));
  ui_layout::MakeLabel(root, ui_layout::LabelOf(layout, "PlayHint"));

  Animator* transition = BuildTransitionImage();
  Ref<Button> playRef = play;
  Ref<Animator> transitionRef = transition;
  play->AddListener([playRef, transitionRef] {
    // One press leaves the menu; a second would only restart the wait.
    if (playRef) playRef->interactable = false;
    if (transitionRef) transitionRef->Play("WhiteImageFadeIn");
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadSurvivalScene();
  });
  // Level mode: the selector of the hand-made levels.
  Button* levels = ui_layout::MakeButton(root, ui_layout::ButtonOf(layout, "LevelsButton"));
  Ref<Button> levelsRef = levels;
  levels->AddListener([levelsRef, playRef, transitionRef] {
    if (levelsRef) levelsRef->interactable = false;
    if (playRef) playRef->interactable = false;
    if (transitionRef) transitionRef->Play("WhiteImageFadeIn");
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadGameScene();
  });

  // The settings screen (last, so that it lies over the menu): opened by its button, closed by
  // its back button.
  Button* settingsButton = ui_layout::MakeButton(root, ui_layout::ButtonOf(layout, "SettingsButton"));
  Ref<GameObject> settings = BuildSettingsScreen(&root->transform());
  settingsButton->AddListener([settings] {
    if (settings) settings->SetActive(true);
  });
  if (Transform* back = settings->transform().Find("BackButton"))
    back->gameObject()->GetComponent<Button>()->AddListener([settings] {
      if (settings) settings->SetActive(false);
    });
}

}  // namespace game
