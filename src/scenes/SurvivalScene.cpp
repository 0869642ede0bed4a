#include "scenes/SurvivalScene.h"

#include <cmath>

#include "arena/Enemy_Tantacle.h"
#include "arena/PowerUpCollected.h"
#include "flow/MoveAndAnimateToPoint.h"
#include "flow/ShowControlsFirstTime.h"
#include "flow/SignalLinesMaskSurvival.h"
#include "flow/SurvivalLevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"
#include "scenes/Arena.h"
#include "scenes/Effects.h"
#include "scenes/EffectsSetup.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/GameSetup.h"
#include "scenes/HoopSetup.h"
#include "scenes/LaserSetup.h"
#include "scenes/ModeSets.h"
#include "scenes/Palette.h"
#include "scenes/PowerUpSetup.h"
#include "scenes/RunPanels.h"
#include "scenes/SpiderLook.h"
#include "scenes/SpiderRig.h"
#include "spider/EnclosureFill.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"
#include "spider/ShieldBubble.h"
#include "spider/TrajectoryCircle.h"
#include "spider/TrajectoryLine_Moving.h"
#include "spider/Web_Movement.h"

namespace game {
namespace {

using namespace platform;

// Scene values of the spider and its web. Every flight takes the same time whatever its
// length, so these are durations. A flight of 0.28 s with an out-cubic ease leaves the wall at
// once and settles softly, quick enough that a chain of shots feels like one gesture; bounce
// flights are shorter (0.2 s) so a bounce reads as a rebound. The web's tip takes 0.22 s
// (linear), so it trails the spider early in a flight and reaches the wall as it lands.
constexpr float kFlightTime = 0.28f;
constexpr float kBounceFlightTime = 0.2f;
constexpr float kWebTipTime = 0.22f;
constexpr float kWebTipFastTime = 0.12f;
// Aiming during a flight slows the world to 30 %: enough to pick a line calmly, not so slow
// that the flight stalls.
constexpr float kSlowMotion = 0.3f;
constexpr float kSpinWhileAiming = 720.0f;  // degrees per second
using spider_look::kSpiderScale;
constexpr float kAimLift = 2.4f;    // local units: the drawing rises 0.12 world units while aiming
constexpr float kFlyInLift = 6.0f;  // local units: 0.3 world units during the fly-in
const Vec2 kSpiderEntry{0.0f, -2.0f};
// A death is a moment, not a cut: the spider bursts, the view shakes and the thud sounds for
// 0.7 s of play before the continue offer stops time.
constexpr float kDeathBeatSeconds = 0.7f;

// The slice's shield: a gold bubble a little wider than the legs' reach (0.22 world units), with
// a soft glow inside so the spider stays readable through it. Drawn above the spider and unlit,
// so it shows in the dark mode too.
void AddShieldBubble(GameObject* spider, PlayerMovement* move) {
  GameObject* obj = GameObject::Create("Shield", &spider->transform());
  auto* shape = obj->AddComponent<ShapeRenderer>();
  shape->sortingOrder = 52;
  shape->lit = false;
  shape->Add(VectorShape::Glow({0, 0}, 5.6f, palette::kHoop.WithAlpha(0.22f)));
  shape->Add(VectorShape::Ring({0, 0}, 4.4f, 0.45f, palette::kHoop.WithAlpha(0.9f)));
  shape->Add(VectorShape::Ring({0, 0}, 3.7f, 0.15f, palette::kHoop.WithAlpha(0.35f)));
  obj->SetActive(false);
  auto* bubble = spider->AddComponent<ShieldBubble>();
  bubble->playerMovement = move;
  bubble->bubble = shape;
  bubble->shieldSeconds = power_up_setup::kShieldSeconds;
}

}  // namespace

void BuildSurvivalScene() {
  effects::RegisterTemplates();
  enemy_templates::RegisterEnemyTemplates();
  hoop_setup::RegisterHoopTemplates();
  setup::BuildGameManager();
  arena_layout::CameraRig cameras = arena_layout::BuildCameras();
  GameObject* rig = cameras.rig;
  spider_rig::AddCameraShake(rig);
  arena_layout::BuildArena();
  arena_layout::SetCollisionRules(World::Current().physics());

  GameObject* lightObj = GameObject::Create("GlobalLight");
  auto* globalLight = lightObj->AddComponent<Light2D>();
  globalLight->type = Light2D::Type::Global;

  // HUD first, so that the web finds its combo label by tag when it is created.
  Canvas* canvas = Ui::MakeCanvas("HUD");
  GameObject* hud = canvas->gameObject();
  Label* combo = Ui::MakeLabel(hud, "Combo", {540, 300}, "x1", 72, palette::kComboTarget);
  combo->gameObject()->tag = "ComboUI";
  Ui::MakeLabel(hud, "Hint", {540, 1760}, "Drag back and release to shoot", 44, palette::kTextDim);
  GameObject* overlay = spider_rig::BuildSlowMotionOverlay(hud);
  hoop_setup::ScoreLabels labels = hoop_setup::BuildScoreLabels(hud);

  // The spider: its drawing is the first child, its light the second.
  GameObject* spider = GameObject::Create("Spider");
  spider->tag = "Spider";
  spider->transform().localPosition = kSpiderEntry;
  spider->transform().localScale = {kSpiderScale, kSpiderScale};
  GameObject* graph = spider_look::BuildGraph(&spider->transform());
  GameObject* pointLight = spider_look::BuildPointLight(&spider->transform());
  spider_rig::AddLegs(&spider->transform());
  auto* body = spider->AddComponent<CircleCollider2D>();
  body->radius = spider_look::kBodyRadius * 0.85f;
  body->isTrigger = true;

  // The web sits at the origin, unrotated and unscaled: its points are arena points.
  GameObject* webObj = GameObject::Create("Web");
  webObj->tag = "Web";
  webObj->SetLayer("Web");
  spider_look::BuildWebTip(&webObj->transform());
  auto* webLine = webObj->AddComponent<LineRenderer>();
  webLine->widthMultiplier = 0.03f;
  webLine->startColor = palette::kSilk.WithAlpha(0.85f);
  webLine->endColor = palette::kSilk;
  webLine->roundCaps = true;
  webLine->sortingOrder = 30;
  webLine->lit = false;
  webObj->AddComponent<EdgeCollider2D>();
  auto* enclosure = webObj->AddComponent<PolygonCollider2D>();
  enclosure->isTrigger = true;
  auto* fill = webObj->AddComponent<EnclosureFill>();
  fill->enclosure = enclosure;
  fill->color = palette::kSilk;
  fill->sortingOrder = 20;

  GameObject* guide = spider_rig::BuildAimGuide(spider);

  auto* shoot = spider->AddComponent<Player_Shoot_Web>();
  auto* move = spider->AddComponent<PlayerMovement>();
  AddShieldBubble(spider, move);
  auto* flyIn = spider->AddComponent<MoveAndAnimateToPoint>();
  auto* web = webObj->AddComponent<Web_Movement>();

  shoot->webMovement = web;
  shoot->playerMovement = move;
  shoot->moveAndAnimateToPoint = flyIn;
  shoot->graph = graph;
  shoot->audioMixer = setup::Mixer();
  shoot->globalLight = globalLight;
  shoot->graphPositionOffset = kAimLift;
  shoot->startRotationSpeed = kSpinWhileAiming;
  shoot->slowMotionEffect = kSlowMotion;
  shoot->SlowMotionGraphImageAnim = overlay->GetComponent<Animator>();

  move->playerShootWeb = shoot;
  move->markOnWall = "MarkOnWall";
  move->PSPlayerDead = "PSPlayerDead";
  move->CMCamerasAnimator = rig->GetComponent<Animator>();
  move->speed = kFlightTime;
  move->speedUp = kBounceFlightTime;
  move->isSurvival = true;
  move->deathBeatSeconds = kDeathBeatSeconds;
  move->hiddenWhileDying = {graph};
  if (Transform* legs = spider->transform().Find("Legs")) move->hiddenWhileDying.emplace_back(legs->gameObject());

  web->speed = kWebTipTime;
  web->speedUp = kWebTipFastTime;
  web->pSWebShoot = "PSWebShoot";
  web->comboTargetPrefab = "ComboTarget";
  web->canDecreaseCombo = true;

  // The run opens with the spider flying in to the centre; shooting and the guide switch on
  // when it lands.
  flyIn->graph = graph;
  flyIn->pointLight = pointLight;
  flyIn->graphPositionOffset = kFlyInLift;
  flyIn->web = web;
  flyIn->isLevelScene = false;
  flyIn->gameObjectsToEnable = {guide};
  flyIn->componentsToEnable = {shoot};
  flyIn->shouldEnableComponents = true;
  shoot->SetEnabled(false);
  guide->SetActive(false);

  // The close view leans a little toward the spider (the arena fills the portrait width, so
  // there is little room to lean); pressing widens to the whole arena and its surroundings.
  GameObject* zoomed = cameras.zoomed;
  auto* close = zoomed->GetComponent<VirtualCamera>();
  close->follow = &spider->transform();
  close->followWeight = 0.05f;

  // The run: start, pause, death, the continue offer and the dead panel.
  auto* run = GameObject::Create("SurvivalLevelManager")->AddComponent<SurvivalLevelManager>();
  run->zoomedCam = close;
  run->showLevelCam = cameras.wide->GetComponent<VirtualCamera>();
  run->webMovement = web;
  run->player_Shoot_Web = shoot;
  move->survivalLevelManager = run;
  RunPanelObjects panels = BuildRunPanels(run);

  // What the spider meets: waves of enemies, five hoops, from score 20 the lasers.
  GameObject* spawner = enemy_templates::BuildEnemySpawner();
  hoop_setup::BuildHoops(labels.score, labels.diamonds);
  laser_setup::BuildLasers();
  // Timed arena modes (dark, bounce, fire) take turns with the normal set from a few hundred
  // points on; the blades and turning pads belong to those sets.
  mode_sets::BuildModeSets(hud, globalLight);
  // The first run greets the player with a still enemy to practise on; the cameras point at
  // the spider; the global light breathes.
  ShowControlsFirstTime* tutorial = effects_setup::BuildFirstTimeTutorial(spawner);
  if (platform::Transform* card = panels.explainer->transform().GetChild(0))
    tutorial->lessonCard = card->gameObject();
  effects_setup::AddCameraSetup(cameras.zoomed, cameras.wide);
  effects_setup::AddLightBreathing(globalLight);
  // The signal mask shows slow motion and the slice on the screen's edges.
  SignalLinesMaskSurvival* mask = effects_setup::BuildSignalMask(hud);
  shoot->signalLinesMaskSurvival = mask;
  // From score 30 the slice pick-up; a continue after death grants it too.
  power_up_setup::PowerUps powerUps = power_up_setup::BuildPowerUps(spider, spawner, mask);
  run->powerUpCollected = powerUps.pickUp;
  // Hidden at death: the spider, its web and the aim guide; the combo stays on the HUD.
  run->gameObjectsToDisable.push_back(spider);
  run->gameObjectsToDisable.push_back(webObj);
  run->gameObjectsToDisable.push_back(guide);
}

}  // namespace game
