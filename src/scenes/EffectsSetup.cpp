#include "scenes/EffectsSetup.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/EnemySpawner.h"
#include "arena/ShowControlsFirstTime.h"
#include "flow/GlobalLightColorchange.h"
#include "flow/JustToSetipCameras.h"
#include "flow/KeepBelowParent.h"
#include "flow/MainCameraPostProcessingOffOn.h"
#include "flow/PostProcessingOnOffText.h"
#include "flow/SignalLinesMaskSurvival.h"
#include "flow/SignalLinesTint.h"
#include "flow/SignalLinesUI.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Tintable.h"
#include "platform/core/World.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/Arena.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"

namespace game::effects_setup {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::ImageShape;
using platform::Ui;
using platform::Vec2;

// The mask (assets/survival/looks.json "signalMask"): rings of dashes at fractions of the half
// screen. With the shipped growth, slow motion puts them at 0.475 and 0.875 of the half screen
// (framing the arena, both visible) and the slice power-up puts the inner ring just inside the
// screen's edges (the outer ring leaves the screen): a different look, not just a stronger one.
const looks_data::SignalMask& Mask() { return looks_data::LooksData().signalMask; }

void AddDashes(GameObject* mask, SignalLinesTint* tint, const looks_data::MaskRing& ring) {
  const looks_data::SignalMask& m = Mask();
  const float hx = Ui::kCanvasWidth / 2 * ring.fraction;
  const float hy = Ui::kCanvasHeight / 2 * ring.fraction;
  auto dash = [&](Vec2 at, Vec2 size) {
    Image* img = Ui::MakeImage(mask, "Dash" + std::to_string(tint->images.size()), at, size, m.rest,
                               ImageShape::RoundedRect, m.dashThickness / 2);
    img->sortingOrder = m.order;  // under the HUD's labels
    tint->images.emplace_back(img, ring.weight);
  };
  // Dashes fill every other slot along a side, centred on the side.
  const float across = 2.0f * hx / (2 * m.dashesAcross);
  for (int i = 0; i < m.dashesAcross; ++i) {
    float x = -hx + across * (2.0f * static_cast<float>(i) + 1.0f);
    dash({x, -hy}, {across, m.dashThickness});
    dash({x, hy}, {across, m.dashThickness});
  }
  const float down = 2.0f * hy / (2 * m.dashesDown);
  for (int i = 0; i < m.dashesDown; ++i) {
    float y = -hy + down * (2.0f * static_cast<float>(i) + 1.0f);
    dash({-hx, y}, {m.dashThickness, down});
    dash({hx, y}, {m.dashThickness, down});
  }
}

// The object itself is removed 1 s after the press; the sparks are gone well before.
void BuildSignalPress(GameObject& root) {
  survival_data::Apply(survival_data::EffectsData().signalPress, *root.AddComponent<platform::ParticleSystem>());
}

constexpr const char* kPracticeMarker = "PracticeMarker";

}  // namespace

void RegisterTemplates() { platform::World::RegisterTemplate(kSignalPress, BuildSignalPress); }

SignalLinesMaskSurvival* BuildSignalMask(GameObject* hud) {
  GameObject* mask = GameObject::Create("SignalLinesMask", hud ? &hud->transform() : nullptr);
  mask->transform().localPosition = {Ui::kCanvasWidth / 2, Ui::kCanvasHeight / 2};
  auto* tint = mask->AddComponent<SignalLinesTint>();
  for (const looks_data::MaskRing& ring : Mask().rings) AddDashes(mask, tint, ring);
  tint->SetColor(Mask().rest);
  auto* lines = mask->AddComponent<SignalLinesMaskSurvival>();
  lines->spriteRenderer = tint;
  lines->scaleMultiplier = Mask().growth;
  lines->duration = Mask().duration;
  lines->color = Mask().slowMotion;
  lines->ColorSlicePowerUp = Mask().slice;
  return lines;
}

// The practice enemy's marker: a slowly turning ring of gold dashes around it, breathing, with a
// short line below. It says "this one is yours to catch" without covering the enemy, and goes
// with the enemy when the loop kills it.
void BuildPracticeMarker(GameObject& root) {
  const looks_data::PracticeMarker& m = looks_data::LooksData().practiceMarker;
  GameObject* marker = &root;
  GameObject* ring = GameObject::Create("Ring", &marker->transform());
  auto* shape = ring->AddComponent<platform::ShapeRenderer>();
  shape->sortingOrder = m.order;
  shape->lit = false;
  for (int i = 0; i < m.dashes; ++i) {
    float a0 = 2.0f * platform::kPi * static_cast<float>(i) / m.dashes;
    float a1 = a0 + m.dashFill * 2.0f * platform::kPi / m.dashes;
    std::vector<Vec2> arc;
    for (int k = 0; k <= m.dashSteps; ++k) {
      float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(m.dashSteps);
      arc.push_back({m.radius * std::cos(a), m.radius * std::sin(a)});
    }
    shape->Add(platform::VectorShape::Line(arc, m.width, m.color));
  }
  auto spin = std::make_shared<platform::AnimationClip>("PracticeMarker_Spin", m.spinSeconds, true);
  spin->AddTrack("", platform::AnimationProperty::LocalRotation, {{0.0f, 0.0f}, {m.spinSeconds, m.spinDegrees}});
  std::vector<platform::Keyframe> breath;
  for (Vec2 key : m.breath) breath.push_back({key.x, key.y});
  spin->AddTrack("", platform::AnimationProperty::LocalScaleX, breath);
  spin->AddTrack("", platform::AnimationProperty::LocalScaleY, breath);
  ring->AddComponent<platform::AnimationPlayer>()->clip = spin;
  GameObject* hint = GameObject::Create("Hint", &marker->transform());
  hint->tag = ui_layout::kPracticeHintTag;
  const ui_layout::PracticeHint& look = ui_layout::UiData().practiceHint;
  auto* below = hint->AddComponent<KeepBelowParent>();
  below->offset = {0.0f, -look.below};
  below->halfSize = {look.halfWidth, look.size / 2};
  // Under its enemy as far as the walls allow: the whole line stays inside the inner faces.
  const float inner = arena_layout::kHalfSize - arena_layout::kWallThickness / 2 - look.wallGap;
  below->minX = -inner;
  below->maxX = inner;
  // Never over a hoop (the diamond in it): the ring, its notch and the room the data leaves.
  const looks_data::Rings& hoop = looks_data::LooksData().hoop.rings;
  below->avoidTag = "Hoop";
  below->avoidRadius = survival_data::HoopsData().ringRadius + hoop.notchTip + hoop.width / 2 + look.hoopGap;
  auto* text = hint->AddComponent<platform::TextRenderer>();
  text->text = ui_layout::Text("practiceHint");
  text->size = look.size;  // over 40 canvas pixels high, in the wide view too
  text->color = m.hint;
  text->sortingOrder = m.order;
}

ShowControlsFirstTime* BuildFirstTimeTutorial(GameObject* enemySpawner) {
  if (!platform::World::HasTemplate(kPracticeMarker))
    platform::World::RegisterTemplate(kPracticeMarker, BuildPracticeMarker);
  GameObject* point = GameObject::Create("FirstSpawnPoint");
  point->transform().localPosition = survival_data::WavesData().opening.practiceSpawn;
  auto* tutorial = GameObject::Create("ShowControlsFirstTime")->AddComponent<ShowControlsFirstTime>();
  tutorial->firstSpawnPoint = point;
  tutorial->enemyPrefab = enemy_templates::kFollower;
  tutorial->enemyParent = enemySpawner;
  if (enemySpawner) tutorial->enemySpawner = enemySpawner->GetComponent<EnemySpawner>();
  tutorial->markerPrefab = kPracticeMarker;
  // A target, not a threat: a newcomer's first shots may well fly through it.
  tutorial->practiceTag = "Untagged";
  return tutorial;
}

const std::string& EffectsOnText() {
  return ui_layout::ButtonOf(ui_layout::UiData().settingsScreen, "PostProcessingButton").text;
}

const std::string& EffectsOffText() { return ui_layout::Text("effectsOff"); }

platform::Button* BuildPostProcessingControl(GameObject* canvas, Vec2 position) {
  ui_layout::ButtonLayout layout = ui_layout::ButtonOf(ui_layout::UiData().settingsScreen, "PostProcessingButton");
  layout.at = position;
  platform::Button* button = ui_layout::MakeButton(canvas, layout);
  MakePostProcessingControl(button);
  return button;
}

void MakePostProcessingControl(platform::Button* button) {
  GameObject* obj = button->gameObject();
  auto* setting = obj->AddComponent<MainCameraPostProcessingOffOn>();
  auto* text = obj->AddComponent<PostProcessingOnOffText>();
  text->txt1 = EffectsOnText();
  text->txt2 = EffectsOffText();
  for (platform::Transform* child : obj->transform().children())
    if (child->gameObject()->name == "Text") text->text = child->gameObject()->GetComponent<platform::Label>();
  platform::Ref<MainCameraPostProcessingOffOn> settingRef = setting;
  platform::Ref<PostProcessingOnOffText> textRef = text;
  button->AddListener([settingRef, textRef] {
    if (settingRef) settingRef->TurnOffPostProcessing();
    if (textRef) textRef->UpdateText();
  });
}

JustToSetipCameras* AddCameraSetup(GameObject* zoomed, GameObject* wide, GameObject* groupCamera) {
  GameObject* obj = GameObject::Create("CameraSetup");
  return obj->AddComponent<JustToSetipCameras>([&](JustToSetipCameras& setup) {
    // Set before the creation hook runs, which points the cameras at once.
    if (zoomed) setup.zoomedCam = zoomed->GetComponent<platform::VirtualCamera>();
    if (wide) setup.showLevelCam = wide->GetComponent<platform::VirtualCamera>();
    if (groupCamera) setup.targetGroup = groupCamera->GetComponent<platform::VirtualCamera>();
  });
}

GlobalLightColorchange* AddLightBreathing(platform::Light2D* light) {
  if (!light) return nullptr;
  auto* breath = light->gameObject()->AddComponent<GlobalLightColorchange>();
  breath->light2D = light;
  breath->speed = looks_data::LooksData().lightBreath.seconds;
  breath->newColor = looks_data::LooksData().lightBreath.color;
  return breath;
}

SignalLinesUI* AddSignalLines(GameObject* parent) {
  RegisterTemplates();
  GameObject* obj = GameObject::Create("SignalLines", parent ? &parent->transform() : nullptr);
  auto* lines = obj->AddComponent<SignalLinesUI>();
  lines->PS = kSignalPress;
  return lines;
}

}  // namespace game::effects_setup
