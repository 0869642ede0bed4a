#include "scenes/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "arena/Enemy_Tantacle.h"
#include "arena/PlayerTentacleScaling.h"
#include "flow/AnimateLevelPanels.h"
#include "flow/BackKeyButtons.h"
#include "flow/EyesForStars.h"
#include "flow/LevelManager.h"
#include "flow/LevelSelecter.h"
#include "flow/LevelSpawner.h"
#include "flow/MirroredLayout.h"
#include "flow/ResetLevelBtn.h"
#include "flow/SceneManagerScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"
#include "scenes/AchievementsScreen.h"
#include "scenes/Arena.h"
#include "scenes/ClipData.h"
#include "scenes/Effects.h"
#include "scenes/EyesData.h"
#include "scenes/EyesSetup.h"
#include "scenes/GameSetup.h"
#include "scenes/LevelData.h"
#include "scenes/LevelLayouts.h"
#include "scenes/LevelSceneData.h"
#include "scenes/Palette.h"
#include "scenes/RunPanels.h"
#include "scenes/SpiderLook.h"
#include "scenes/SpiderRig.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"
#include "spider/EnclosureFill.h"
#include "spider/MoveAndAnimateToPoint.h"
#include "spider/MovementCounter.h"
#include "spider/PlayerMovement.h"
#include "spider/PlayerParticleScaling.h"
#include "spider/Player_Shoot_Web.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"
#include "state/StarSistem.h"

namespace game {
namespace {

using namespace platform;

// The scene's views, panels and timing (assets/levels/scene.json).
const level_scene_data::LevelScene& Scene() { return level_scene_data::LevelSceneData(); }
// The spider's flight, aim and looks are the survival scene's (assets/survival/spider.json).
const survival_data::Spider& Data() { return survival_data::SpiderData(); }
// The rest point's rectangle on the selector's canvas (canvas pixels; it is never drawn).
constexpr float kRestRect = 160.0f;

// A five-pointed star filling its rect.
class StarMark : public Drawable {
 public:
  Color color = palette::kHoop;
  /// Above 0: only the star's outline, this wide (canvas pixels).
  float outlineWidth = 0.0f;
  bool ScreenSpace() const override { return true; }
  void Draw(DrawContext& ctx) override {
    Rect r = Ui::CanvasRect(*gameObject());
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    float outer = std::min(r.w, r.h) / 2, inner = outer * 0.45f;
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
      float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
      float rad = i % 2 ? inner : outer;
      pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
    }
    if (outlineWidth > 0.0f)
      ctx.Stroke(pts, outlineWidth, color, true);
    else
      ctx.FillPolygon(pts, color);
  }
};

struct Cameras {
  VirtualCamera* zoomed;
  VirtualCamera* unZoomed;
  VirtualCamera* showLevel;
  VirtualCamera* cinematic;
  GameObject* rig;
};

Cameras BuildCameras() {
  GameObject* main = GameObject::Create("Main Camera");
  main->tag = "MainCamera";
  auto* cam = main->AddComponent<Camera>();
  cam->orthographicSize = Scene().viewHalfHeight;
  cam->backgroundColor = palette::kNight;
  GameObject* fixed = GameObject::Create("Camera_Static");
  fixed->tag = "Camera_Static";
  auto* fixedCam = fixed->AddComponent<Camera>();
  fixedCam->orthographicSize = Scene().viewHalfHeight;
  fixedCam->backgroundColor = palette::kNight;

  GameObject* rig = GameObject::Create("CM_Cameras");
  rig->tag = "CM_Cameras";
  auto make = [&](const char* name, const char* tag, int priority, float size) {
    GameObject* o = GameObject::Create(name, &rig->transform());
    if (tag) o->tag = tag;
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->orthographicSize = size;
    return v;
  };
  Cameras c;
  c.zoomed = make("Camera_Zoomed", "Camera_Zoomed", 10, Scene().viewHalfHeight);
  c.zoomed->followWeight = Scene().followWeight;
  c.unZoomed = make("Camera_UnZoomed", "Camera_UnZoomed", 9, Scene().wideHalfHeight);
  c.showLevel = make("ShowLevelCam", nullptr, 12, Scene().viewHalfHeight);
  c.cinematic = make("Camera_FirstTimeCinematics", nullptr, 0, Scene().viewHalfHeight * Scene().cinematicZoom);
  c.rig = rig;
  spider_rig::AddCameraShake(rig);
  return c;
}

// The full-screen flash of a level change: "TransitionEffect" fades from the night colour to
// clear; "TransitionEffectStay" covers the screen and holds (a reset rebuilds behind it).
Animator* BuildLevelTransition() {
  Canvas* canvas = Ui::MakeCanvas("LevelTransition", 90);
  PanelGroup* group = Ui::MakePanel(canvas->gameObject(), "TransitionImage", {540, 960}, {1080, 1920});
  group->blocksRaycasts = false;
  group->SetAlpha(0.0f);
  Ui::MakeImage(group->gameObject(), "Fill", {0, 0}, {1080, 1920}, palette::kNight, ImageShape::Rect);
  auto c = std::make_shared<AnimatorController>();
  for (const char* state : {"Hidden", "TransitionEffect", "TransitionEffectStay"})
    c->AddState(state, clip_data::MakeState(Scene().transition, state));
  c->AddTransition("TransitionEffect", "Hidden", {}, true);
  c->defaultState = "Hidden";
  auto* animator = group->gameObject()->AddComponent<Animator>();
  animator->controller = c;
  return animator;
}

// The selector canvas and its machine: "LevelSelectorCanvas_JumpIn" fades it in, "..._JumpOut"
// fades it out when play is pressed (real time).
struct Selector {
  GameObject* root;
  PagedPanelList* list;
  std::vector<Ref<Image>> panels;
  std::vector<Ref<GameObject>> pictures;
  Button* play;
  Button* back;
  Animator* animator;
};

// Three star marks in a row above a level's card, under a holder `row` on the card.
std::vector<StarMark*> StarRow(GameObject* card, const char* row, const char* item,
                               const level_scene_data::Panel& look) {
  GameObject* holder = GameObject::Create(row, &card->transform());
  std::vector<StarMark*> out;
  for (int k = 0; k < 3; ++k)
    out.push_back(Ui::MakeImage(holder, item + std::to_string(k),
                                {static_cast<float>(k - 1) * look.starSpacing, -look.size.y / 2 - look.starBelow},
                                {look.starSize, look.starSize}, Color::Clear(), ImageShape::Rect)
                      ->gameObject()
                      ->AddComponent<StarMark>());
  return out;
}

Selector BuildSelector() {
  Selector s;
  Canvas* canvas = Ui::MakeCanvas("LevelSelector", 10);
  PanelGroup* group = Ui::MakePanel(canvas->gameObject(), "SelectorPanel", {540, 960}, {1080, 1920});
  s.root = group->gameObject();
  const ui_layout::PanelLayout& layout = ui_layout::UiData().levelSelector;
  ui_layout::MakeLabels(s.root, layout);
  const level_scene_data::Panel& look = Scene().panel;
  s.list = Ui::MakePagedList(s.root, "LevelList", {0, look.y - Ui::kCanvasHeight / 2}, look.list);
  // Pictures are made apart and placed on their panels by the selector's set-up.
  GameObject* pictures = GameObject::Create("Pictures", &s.root->transform());
  for (int i = 0; i < level_data::kLevelCount; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "LevelPanel_%02d", i);
    Image* panel = Ui::MakeImage(s.list->gameObject(), name, {0, 0}, look.size, Color::White(), ImageShape::RoundedRect,
                                 look.corner);
    // The stars earned (shown by the star system), then the three places over them (an outline
    // rims an earned star and marks an empty place).
    for (StarMark* star : StarRow(panel->gameObject(), "Stars", "Star", look)) star->gameObject()->SetActive(false);
    for (StarMark* slot : StarRow(panel->gameObject(), "StarSlots", "Slot", look)) {
      slot->color = look.slotColor;
      slot->outlineWidth = look.slotWidth;
    }
    const level_data::Level& level = level_data::Get(i);
    const float nameY = look.size.y / 2 + look.nameAbove;
    Ui::MakeLabel(panel->gameObject(), "Name", {0, nameY}, std::to_string(i + 1) + "  " + level.name, look.nameSize,
                  palette::kText);
    const std::vector<std::string> hint = level_scene_data::HintLines(level.hint, look.hintLineChars);
    for (size_t k = 0; k < hint.size(); ++k) {
      Label* line = Ui::MakeLabel(panel->gameObject(), "Hint" + std::to_string(k),
                                  {0, nameY + look.hintBelowName + static_cast<float>(k) * look.hintLineStep}, hint[k],
                                  look.hintSize, palette::kTextDim);
      line->bold = false;
    }
    GameObject* picture =
        Ui::MakeImage(pictures, "Picture", {0, 0}, look.picture, Color::Clear(), ImageShape::Rect)->gameObject();
    level_layouts::AddLevelPicture(picture, i);
    s.panels.push_back(panel);
    s.pictures.push_back(picture);
  }
  s.play = ui_layout::MakeButton(s.root, ui_layout::ButtonOf(layout, "PlayButton"));
  s.back = ui_layout::MakeButton(s.root, ui_layout::ButtonOf(layout, "BackButton"));

  auto c = std::make_shared<AnimatorController>();
  for (const char* state : {"Shown", "LevelSelectorCanvas_JumpIn", "LevelSelectorCanvas_JumpOut"})
    c->AddState(state, clip_data::MakeState(Scene().selector, state));
  c->defaultState = "Shown";
  s.animator = s.root->AddComponent<Animator>();
  s.animator->controller = c;
  s.animator->updateMode = AnimationUpdateMode::UnscaledTime;
  return s;
}

}  // namespace

void BuildGameScene() {
  effects::RegisterTemplates();
  level_layouts::RegisterLevelTemplates();
  setup::BuildGameManager();
  Cameras cameras = BuildCameras();
  arena_layout::SetCollisionRules(World::Current().physics());

  GameObject* loader = GameObject::Create("SceneManager");
  loader->AddComponent<SceneManagerScript>();

  GameObject* lightObj = GameObject::Create("GlobalLight");
  auto* globalLight = lightObj->AddComponent<Light2D>();
  globalLight->type = Light2D::Type::Global;

  // The play HUD: moves, reset, pause.
  Canvas* hudCanvas = Ui::MakeCanvas("HUD", 20);
  GameObject* hud = hudCanvas->gameObject();
  const ui_layout::PanelLayout& hudLayout = ui_layout::UiData().levelHud;
  Label* moves = ui_layout::MakeLabel(hud, ui_layout::LabelOf(hudLayout, "Moves"));
  eyes_setup::BuildEyesCounter(hud, hudLayout);
  GameObject* overlay = spider_rig::BuildSlowMotionOverlay(hud);
  Button* reset = ui_layout::MakeButton(hud, ui_layout::ButtonOf(hudLayout, "ResetButton"));
  Button* pause = ui_layout::MakeButton(hud, ui_layout::ButtonOf(hudLayout, "PauseButton"));
  pause->gameObject()->SetActive(false);
  reset->gameObject()->SetActive(false);
  // The left-handed layout mirrors the play HUD (pause top left, reset top right).
  GameObject::Create("HandedLayout")->AddComponent<MirroredLayout>()->roots.emplace_back(hud);

  // The spider beside the selector: drawing first child, light second.
  GameObject* spider = GameObject::Create("Spider");
  spider->tag = "Spider";
  spider->transform().localPosition = Scene().spiderRest;
  spider->transform().localScale = {Scene().restScale, Scene().restScale};
  GameObject* graph = spider_look::BuildGraph(&spider->transform());
  PlayerManager* dresser = spider_rig::AddPlayerManager(spider, graph);
  GameObject* pointLight = spider_look::BuildPointLight(&spider->transform());
  pointLight->SetActive(false);
  spider_rig::AddLegs(&spider->transform());

  // Eyes: one for every star newly earned (a level's best raised; assets/eyes.json), won where
  // the spider is when the stars are scored as the level zooms out, spread there and sent to
  // the counter at the top left 0.7 s later, in real time.
  eyes_setup::BuildEyesManager()->AddComponent<EyesForStars>([spider](EyesForStars& e) {
    e.sendDelay = eyes_data::EyesData().sendDelay;
    e.wonAt = spider;
  });
  for (auto* leg : spider->GetComponentsInChildren<Enemy_Tantacle>(true))
    leg->gameObject()->AddComponent<PlayerTentacleScaling>()->referenceScale = Data().scale;
  // A faint shimmer around the body that keeps its size with the spider's.
  GameObject* aura = GameObject::Create("Aura", &spider->transform());
  survival_data::Apply(Data().aura, *aura->AddComponent<ParticleSystem>());
  aura->AddComponent<PlayerParticleScaling>()->referenceScale = Data().scale;
  auto* body = spider->AddComponent<CircleCollider2D>();
  body->radius = Data().bodyRadius * Data().collider;
  body->isTrigger = true;

  // No web beside the selector: the tip's spark shows only from the first shot.
  GameObject* webObj = spider_rig::BuildWeb(false);
  spider_rig::WireLooks(dresser, spider, pointLight, webObj, {aura->GetComponent<ParticleSystem>()});

  GameObject* guide = spider_rig::BuildAimGuide(spider);
  auto* shoot = spider->AddComponent<Player_Shoot_Web>();
  auto* move = spider->AddComponent<PlayerMovement>();
  auto* flyIn = spider->AddComponent<MoveAndAnimateToPoint>();
  auto* web = webObj->AddComponent<Web_Movement>();
  auto* counter = moves->gameObject()->AddComponent<MovementCounter>();
  counter->text = moves;
  moves->gameObject()->SetActive(false);

  shoot->webMovement = web;
  shoot->playerMovement = move;
  shoot->moveAndAnimateToPoint = flyIn;
  shoot->graph = graph;
  shoot->audioMixer = setup::Mixer();
  shoot->globalLight = globalLight;
  shoot->graphPositionOffset = Data().aimLift;
  shoot->startRotationSpeed = Data().spinWhileAiming;
  shoot->slowMotionEffect = Data().slowMotion;
  shoot->deadZonePixels = Data().aimDeadZone;
  shoot->SlowMotionGraphImageAnim = overlay->GetComponent<Animator>();
  shoot->movementCounter = counter;

  move->playerShootWeb = shoot;
  move->markOnWall = "MarkOnWall";
  move->PSPlayerDead = "PSPlayerDead";
  move->CMCamerasAnimator = cameras.rig->GetComponent<Animator>();
  move->speed = Data().flightTime;
  move->speedUp = Data().bounceFlightTime;
  move->isSurvival = false;

  web->speed = Data().webTipTime;
  web->speedUp = Data().webTipFastTime;
  web->pSWebShoot = "PSWebShoot";
  web->comboTargetPrefab = "";
  web->canDecreaseCombo = false;
  web->hideTipWhenEmpty = true;

  flyIn->graph = graph;
  flyIn->pointLight = pointLight;
  flyIn->graphPositionOffset = Data().flyInLift;
  flyIn->web = web;
  flyIn->isLevelScene = true;
  flyIn->gameObjectsToEnable = {guide, pause->gameObject()};
  flyIn->componentsToEnable = {shoot};
  shoot->SetEnabled(false);
  guide->SetActive(false);

  cameras.zoomed->follow = &spider->transform();
  // The aiming view only widens: it leans toward the spider as little as the close one, so the
  // whole playfield stays in sight and nothing jumps when a press starts or ends. (Framing the
  // spider with its aim circle, as the small survival arena does, would centre this full-screen
  // playfield on its lower or upper half.)
  cameras.unZoomed->follow = &spider->transform();
  cameras.unZoomed->followWeight = Scene().followWeight;

  // The selector over the play area.
  Selector selector = BuildSelector();
  // Where the spider comes back to at a level's end: a rectangle on the selector's canvas, over
  // the spider's resting place in the selector's view (the level run converts it back).
  GameObject* selectorCanvas = selector.root->transform().parent()->gameObject();
  GameObject* rest =
      Ui::MakePanel(selectorCanvas, "SpiderRestPoint",
                    Camera::WorldToScreen(cameras.showLevel->State(), Scene().spiderRest), {kRestRect, kRestRect})
          ->gameObject();

  Animator* transition = BuildLevelTransition();
  Animator* leave = BuildTransitionImage();

  GameObject* runObj = GameObject::Create("LevelSpawner");
  auto* stars = runObj->AddComponent<StarSistem>();
  for (auto& p : selector.panels) stars->images.push_back(p->gameObject());
  counter->starSistem = stars;
  auto* animatePanels = runObj->AddComponent<AnimateLevelPanels>();
  animatePanels->images = selector.panels;
  auto* selecter = runObj->AddComponent<LevelSelecter>([&](LevelSelecter& l) {
    l.ScrollRect = selector.list;
    l.content = selector.list->gameObject();
    l.levelSprites = selector.pictures;
    l.images = selector.panels;
    l.playBtn = selector.play;
    l.animateLevelPanels = animatePanels;
    l.waitForAutomaticScroll = Scene().automaticScrollWait;
    l.unlockLevelChangeColorTime = Scene().unlockBrightenTime;
  });
  auto* run = runObj->AddComponent<LevelSpawner>([&](LevelSpawner& r) {
    r.animateLevelPanels = animatePanels;
    r.canvasTransitionAnim = transition;
    for (int i = 0; i < level_data::kLevelCount; ++i) r.levels.push_back(level_layouts::TemplateName(i));
    r.levelSelecter = selecter;
    r.starSistem = stars;
    r.movementCounter = counter;
    r.resetBtn = reset->gameObject();
    r.zoomedCam = cameras.zoomed;
    r.unZoomedCam = cameras.unZoomed;
    r.showLevelCam = cameras.showLevel;
    r.sceneAnimator = selector.animator;
    r.spiderSnapPosOnLevelFinished = rest;
  });
  reset->gameObject()->AddComponent<ResetLevelBtn>();
  Ref<ResetLevelBtn> resetRef = reset->gameObject()->GetComponent<ResetLevelBtn>();
  reset->AddListener([resetRef] {
    if (resetRef) resetRef->ResetLevel();
  });
  runObj->AddComponent<LevelManager>([&](LevelManager& m) {
    m.Camera_FirstTimeCinematics = cameras.cinematic;
    m.camZoomed = cameras.zoomed;
    m.showLevelCam = cameras.showLevel;
  });

  // Play: the panels slide away, the selector fades, then the run loads the level.
  Ref<LevelSelecter> selecterRef = selecter;
  Ref<AnimateLevelPanels> panelsRef = animatePanels;
  Ref<Animator> selectorAnim = selector.animator;
  Ref<LevelSpawner> runRef = run;
  selector.play->AddListener([selecterRef, panelsRef, selectorAnim, runRef] {
    if (!runRef || runRef->state() != LevelSpawner::State::Selecting || !panelsRef) return;
    if (selecterRef) selecterRef->SetSelecting(false);
    panelsRef->AnimatePanelsJumpOut();
    if (selectorAnim) selectorAnim->Play("LevelSelectorCanvas_JumpOut");
    panelsRef->LoadSelectedLevel();
  });

  // Leaving for the menu (from the selector or the pause panel).
  Ref<Animator> leaveRef = leave;
  auto toMenu = [leaveRef] {
    Time::SetTimeScale(1.0f);
    if (leaveRef) leaveRef->Play("WhiteImageFadeIn");
    if (SceneManagerScript::instance) SceneManagerScript::instance->LoadMenuSceneTransition(Scene().menuTransition);
  };
  selector.back->AddListener(toMenu);

  // Pause: time stops, shooting is off, the panel offers resume and the menu.
  Canvas* pauseCanvas = Ui::MakeCanvas("PauseCanvas", 40);
  PanelGroup* pausePanel = Ui::MakePanel(pauseCanvas->gameObject(), "PausePanel", {540, 960}, {1080, 1920});
  Ui::MakeImage(pausePanel->gameObject(), "Dim", {0, 0}, {1080, 1920}, palette::kNight.WithAlpha(Scene().pauseDim),
                ImageShape::Rect)
      ->raycastTarget = true;
  const ui_layout::PanelLayout& pauseLayout = ui_layout::UiData().levelPause;
  ui_layout::MakeLabels(pausePanel->gameObject(), pauseLayout);
  Button* resume = ui_layout::MakeButton(pausePanel->gameObject(), ui_layout::ButtonOf(pauseLayout, "ResumeButton"));
  Button* menu = ui_layout::MakeButton(pausePanel->gameObject(), ui_layout::ButtonOf(pauseLayout, "MenuButton"));
  pausePanel->gameObject()->SetActive(false);
  Ref<GameObject> pauseRef = pausePanel->gameObject();
  Ref<Player_Shoot_Web> shootRef = shoot;
  auto shootWasOn = std::make_shared<bool>(false);
  pause->AddListener([pauseRef, shootRef, shootWasOn, runRef] {
    if (!pauseRef || pauseRef->activeSelf()) return;
    pauseRef->SetActive(true);
    if (runRef) runRef->paused = true;
    *shootWasOn = shootRef && shootRef->enabled();
    if (shootRef) {
      shootRef->SlowMotionEnd();
      shootRef->SetEnabled(false);
    }
    Time::SetTimeScale(0.0f);
  });
  resume->AddListener([pauseRef, shootRef, shootWasOn, runRef] {
    if (!pauseRef || !pauseRef->activeSelf()) return;
    pauseRef->SetActive(false);
    if (runRef) runRef->paused = false;
    Time::SetTimeScale(1.0f);
    if (shootRef && *shootWasOn) shootRef->SetEnabled(true);
  });
  menu->AddListener(toMenu);
  // Escape and Back close the pause panel when it shows, open it in play, and on the selector
  // go back to the menu.
  pauseCanvas->gameObject()->AddComponent<BackKeyButtons>()->buttons = {resume, pause, selector.back};
  // Completed achievements (all levels unlocked) pop up along the bottom, one at a time.
  BuildAchievementPopUp(PopUpPlace::Level);
}

}  // namespace game
