#include "scenes/SurvivalScene.h"

#include <cmath>

#include "arena/EnemySpawner.h"
#include "arena/Enemy_Tantacle.h"
#include "arena/PowerUpCollected.h"
#include "arena/ShowControlsFirstTime.h"
#include "flow/EyesForScore.h"
#include "flow/MirroredLayout.h"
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
#include "scenes/AchievementsScreen.h"
#include "scenes/Arena.h"
#include "scenes/Effects.h"
#include "scenes/EffectsSetup.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/EyesData.h"
#include "scenes/EyesSetup.h"
#include "scenes/GameSetup.h"
#include "scenes/HoopSetup.h"
#include "scenes/LaserSetup.h"
#include "scenes/ModeSets.h"
#include "scenes/Palette.h"
#include "scenes/PowerUpSetup.h"
#include "scenes/RunPanels.h"
#include "scenes/SpiderLook.h"
#include "scenes/SpiderRig.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"
#include "spider/EnclosureFill.h"
#include "spider/MoveAndAnimateToPoint.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"
#include "spider/ShieldBubble.h"
#include "spider/TrajectoryCircle.h"
#include "spider/TrajectoryLine_Moving.h"
#include "spider/Web_Movement.h"
#include "state/BestScore.h"

namespace game {
namespace {

using namespace platform;

// The spider's flight, aim and looks are in assets/survival/spider.json. Every flight takes the
// same time whatever its length, so those are durations: with an out-cubic ease a flight leaves
// the wall at once and settles softly, quick enough that a chain of shots feels like one gesture;
// bounce flights are shorter so a bounce reads as a rebound. The web's tip (linear) trails the
// spider early in a flight and reaches the wall as it lands. Aiming during a flight slows the
// world enough to pick a line calmly, not so much that the flight stalls.
const survival_data::Spider& Data() { return survival_data::SpiderData(); }

// The portrait layout. The square arena fills the canvas' width (1080 x 1920, 9:16); the close
// view shows it from y 439 to 1481 on the canvas, at most about 45 px further either way with
// its lean toward the spider and the shake. Around it:
//   band above (0 to ~395): currencies on the left, BEST in the middle, pause on the right
//     (y 95 to 200); the score (104 px, y 262) and the combo (60 px, y 352) under them;
//   band below (~1525 to 1920): the hint (y 1640); the one-time how-to card covers this band
//     (1547 to 1897) for its five seconds, never the arena.
// Taller screens (19.5:9) and landscape windows keep this canvas whole in the middle; the
// world is drawn through the bands as well (more floor and night around the arena, no hard
// edges), while the HUD stays on the canvas. No text is under 40 canvas px. The positions and
// sizes are in assets/ui.json.

// The slice's shield: a gold bubble a little wider than the legs' reach, with
// a soft glow inside so the spider stays readable through it. Drawn above the spider and unlit,
// so it shows in the dark mode too.
void AddShieldBubble(GameObject* spider, PlayerMovement* move) {
  GameObject* obj = GameObject::Create("Shield", &spider->transform());
  auto* shape = obj->AddComponent<ShapeRenderer>();
  const survival_data::Shield& d = Data().shield;
  shape->sortingOrder = d.order;
  shape->lit = false;
  shape->Add(VectorShape::Glow({0, 0}, d.glow, d.glowColor));
  shape->Add(VectorShape::Ring({0, 0}, d.outer.radius, d.outer.width, d.outer.color));
  shape->Add(VectorShape::Ring({0, 0}, d.inner.radius, d.inner.width, d.inner.color));
  obj->SetActive(false);
  auto* bubble = spider->AddComponent<ShieldBubble>();
  bubble->playerMovement = move;
  bubble->bubble = shape;
  bubble->shieldSeconds = survival_data::PowerUpsData().shieldSeconds;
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
  const ui_layout::PanelLayout& hudLayout = ui_layout::UiData().hud;
  Label* combo = ui_layout::MakeLabel(hud, ui_layout::LabelOf(hudLayout, "Combo"));
  combo->gameObject()->tag = "ComboUI";
  ui_layout::MakeLabel(hud, ui_layout::LabelOf(hudLayout, "Hint"));
  GameObject* overlay = spider_rig::BuildSlowMotionOverlay(hud);
  hoop_setup::ScoreLabels labels = hoop_setup::BuildScoreLabels(hud);
  eyes_setup::BuildEyesCounter(hud, hudLayout);

  // The spider: its drawing is the first child, its light the second.
  GameObject* spider = GameObject::Create("Spider");
  spider->tag = "Spider";
  spider->transform().localPosition = Data().entry;
  spider->transform().localScale = {Data().scale, Data().scale};
  GameObject* graph = spider_look::BuildGraph(&spider->transform());
  PlayerManager* dresser = spider_rig::AddPlayerManager(spider, graph);
  GameObject* pointLight = spider_look::BuildPointLight(&spider->transform());
  spider_rig::AddLegs(&spider->transform());
  auto* body = spider->AddComponent<CircleCollider2D>();
  body->radius = Data().bodyRadius * Data().collider;
  body->isTrigger = true;

  // Eyes: one for every 100 points of a run (assets/eyes.json "pointsPerEye"), won where the
  // spider scores the step (it flew through a hoop), spread there and sent to the counter at
  // the top left 0.7 s later, in real time (so also when the run has just ended).
  eyes_setup::BuildEyesManager()->AddComponent<EyesForScore>([spider](EyesForScore& e) {
    e.pointsPerEye = eyes_data::EyesData().pointsPerEye;
    e.sendDelay = eyes_data::EyesData().sendDelay;
    e.wonAt = spider;
  });

  // The web sits at the origin, unrotated and unscaled: its points are arena points.
  GameObject* webObj = spider_rig::BuildWeb(true);
  spider_rig::WireLooks(dresser, spider, pointLight, webObj);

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
  shoot->graphPositionOffset = Data().aimLift;
  shoot->startRotationSpeed = Data().spinWhileAiming;
  shoot->slowMotionEffect = Data().slowMotion;
  shoot->resumeSlowMotionSeconds = Data().resumeSlowMotion;
  shoot->deadZonePixels = Data().aimDeadZone;
  shoot->SlowMotionGraphImageAnim = overlay->GetComponent<Animator>();

  move->playerShootWeb = shoot;
  move->markOnWall = "MarkOnWall";
  move->PSPlayerDead = "PSPlayerDead";
  move->CMCamerasAnimator = rig->GetComponent<Animator>();
  move->speed = Data().flightTime;
  move->speedUp = Data().bounceFlightTime;
  move->isSurvival = true;
  move->deathBeatSeconds = Data().deathBeatSeconds;
  move->hiddenWhileDying = {graph};
  if (Transform* legs = spider->transform().Find("Legs")) move->hiddenWhileDying.emplace_back(legs->gameObject());

  web->speed = Data().webTipTime;
  web->speedUp = Data().webTipFastTime;
  web->pSWebShoot = "PSWebShoot";
  web->comboTargetPrefab = "ComboTarget";
  web->canDecreaseCombo = true;

  // The run opens with the spider flying in to the centre; shooting and the guide switch on
  // when it lands.
  flyIn->graph = graph;
  flyIn->pointLight = pointLight;
  flyIn->graphPositionOffset = Data().flyInLift;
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
  close->followWeight = Data().cameraFollow;

  // The run: start, pause, death, the continue offer and the dead panel.
  auto* run = GameObject::Create("SurvivalLevelManager")->AddComponent<SurvivalLevelManager>();
  run->zoomedCam = close;
  run->showLevelCam = cameras.wide->GetComponent<VirtualCamera>();
  run->webMovement = web;
  run->player_Shoot_Web = shoot;
  move->survivalLevelManager = run;
  RunPanelObjects panels = BuildRunPanels(run);
  run->hudBestScore = labels.bestScore;

  // What the spider meets: waves of enemies, five hoops, from score 20 the lasers.
  GameObject* spawner = enemy_templates::BuildEnemySpawner();
  hoop_setup::BuildHoops(labels.score, labels.diamonds);
  laser_setup::BuildLasers();
  // Timed arena modes (dark, bounce, fire) take turns with the normal set from a few hundred
  // points on; the blades and turning pads belong to those sets.
  mode_sets::ModeRig modes = mode_sets::BuildModeSets(hud, globalLight);
  // The normal set's blades wait with the waves: the opening has nothing that kills.
  if (Transform* blades = modes.sets.empty() ? nullptr : modes.sets[0]->transform().Find("Blades")) {
    blades->gameObject()->SetActive(false);
    if (auto* waves = spawner->GetComponent<EnemySpawner>()) waves->wakeWithWaves.emplace_back(blades->gameObject());
  }
  // The first run greets the player with a still enemy to practise on; the cameras point at
  // the spider; the global light breathes.
  ShowControlsFirstTime* tutorial = effects_setup::BuildFirstTimeTutorial(spawner);
  if (platform::Transform* card = panels.explainer->transform().GetChild(0)) tutorial->lessonCard = card->gameObject();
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
  // The left-handed layout mirrors the HUD and the pause control.
  auto* handed = GameObject::Create("HandedLayout")->AddComponent<MirroredLayout>();
  handed->roots.emplace_back(hud);
  if (Transform* panelsRoot = panels.pauseButton->transform().parent())
    handed->roots.emplace_back(panelsRoot->gameObject());
  // Completed achievements pop up along the bottom band, one at a time.
  BuildAchievementPopUp(PopUpPlace::Survival);
}

}  // namespace game
