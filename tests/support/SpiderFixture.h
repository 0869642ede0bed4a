#pragma once
// A small arena for the spider: a 5 x 5 box of walls (inner faces at +-2.42) with a reflecting
// piece on the lower part of the left side (y below -1) and a bouncing piece in the middle of
// the bottom side (x within +-1),
// the cameras, the spider with its drawing, the web, a game manager, the moves label and the
// combo label. Shots are driven with pointer events made from world points through the fixed
// camera, one frame at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "spider/MoveAndAnimateToPoint.h"
#include "spider/MovementCounter.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"
#include "state/StarSistem.h"

namespace spidertest {

using platform::GameObject;
using platform::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
/// Inner face of every wall.
constexpr float kFace = 2.42f;
/// Flight and web times of the fixture, whole numbers of frames.
constexpr float kFlight = 0.25f;    // 15 frames
constexpr float kFlightUp = 0.15f;  // 9 frames
constexpr float kTip = 0.2f;        // 12 frames
constexpr float kTipUp = 0.1f;      // 6 frames
constexpr const char* kComboTemplate = "SpiderTestComboTarget";
constexpr const char* kMarkTemplate = "SpiderTestMark";
constexpr const char* kDeathTemplate = "SpiderTestDeath";

struct ArenaOptions {
  Vec2 spiderStart{0.0f, 0.0f};
  bool comboTarget = true;
  bool comboLabel = true;
  bool movesLabel = false;
  bool flyIn = false;  // a MoveAndAnimateToPoint on the spider (survival: flies to the origin)
  bool isSurvival = true;
};

class SpiderFixture : public ::testing::Test {
 protected:
  platform::World world;
  platform::Ref<GameObject> spider;
  platform::Ref<GameObject> graph;
  platform::Ref<GameObject> webObject;
  platform::Ref<game::PlayerMovement> movement;
  platform::Ref<game::Player_Shoot_Web> shooter;
  platform::Ref<game::Web_Movement> web;
  platform::Ref<game::MoveAndAnimateToPoint> flyIn;
  platform::Ref<game::GameManager> manager;
  platform::Ref<platform::Label> comboLabel;
  platform::Ref<platform::Label> movesLabel;
  platform::Ref<platform::VirtualCamera> zoomed;
  platform::Ref<platform::VirtualCamera> unZoomed;
  platform::Ref<platform::Light2D> light;
  platform::Ref<GameObject> playObject;  // switched by the fly-in
  std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::Create("SpiderTestMixer");

  void SetUp() override {
    platform::Log::ClearWarnings();
    RegisterTemplates();
  }

  /// A shot, a web or a fly-in never has anything to complain about in a well-formed arena.
  void TearDown() override {
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }

  static void RegisterTemplates() {
    platform::World::RegisterTemplate(kComboTemplate, [](GameObject& root) {
      root.tag = "ComboTarget";
      root.SetLayer("ComboTarget");
      root.AddComponent<platform::BoxCollider2D>()->size = {0.3f, 0.3f};
    });
    platform::World::RegisterTemplate(kMarkTemplate, [](GameObject& root) { root.tag = "Mark"; });
    platform::World::RegisterTemplate(kDeathTemplate, [](GameObject& root) { root.tag = "DeathEffect"; });
  }

  static GameObject* Wall(const std::string& name, Vec2 centre, Vec2 size, const std::string& tag) {
    GameObject* w = GameObject::Create(name);
    w->tag = tag;
    w->SetLayer("Walls");
    w->transform().localPosition = centre;
    w->AddComponent<platform::BoxCollider2D>()->size = size;
    return w;
  }

  void Build(const ArenaOptions& o) {
    const float h = 2.5f, t = 0.16f;
    Wall("Top", {0, h}, {2 * h + t, t}, "Wall");
    Wall("Right", {h, 0}, {t, 2 * h + t}, "Wall");
    Wall("BottomLeft", {-1.75f, -h}, {1.5f + t, t}, "Wall");
    Wall("BottomMiddle", {0, -h}, {2.0f, t}, "Wall_Bounce");
    Wall("BottomRight", {1.75f, -h}, {1.5f + t, t}, "Wall");
    Wall("LeftLow", {-h, -1.75f}, {t, 1.5f + t}, "Wall_Reflect");
    Wall("LeftMiddle", {-h, 0}, {t, 2.0f}, "Wall");
    Wall("LeftHigh", {-h, 1.75f}, {t, 1.5f + t}, "Wall");

    GameObject* mainCam = GameObject::Create("Main Camera");
    mainCam->tag = "MainCamera";
    mainCam->AddComponent<platform::Camera>()->orthographicSize = 4.8f;
    GameObject* fixed = GameObject::Create("Camera_Static");
    fixed->tag = "Camera_Static";
    fixed->AddComponent<platform::Camera>()->orthographicSize = 4.8f;
    GameObject* z = GameObject::Create("Camera_Zoomed");
    z->tag = "Camera_Zoomed";
    zoomed = z->AddComponent<platform::VirtualCamera>();
    zoomed->priority = 10;
    GameObject* u = GameObject::Create("Camera_UnZoomed");
    u->tag = "Camera_UnZoomed";
    unZoomed = u->AddComponent<platform::VirtualCamera>();
    unZoomed->priority = 9;
    light = GameObject::Create("Global Light")->AddComponent<platform::Light2D>();
    light->color = platform::Color(0.4f, 0.5f, 0.9f, 1.0f);

    GameObject* gm = GameObject::Create("GameManager");
    manager = gm->AddComponent<game::GameManager>();
    manager->gameManagerData.comboAmount = 1;

    GameObject* s = GameObject::Create("Spider");
    s->tag = "Spider";
    s->transform().localPosition = o.spiderStart;
    spider = s;
    graph = GameObject::Create("Graph", &s->transform());
    s->AddComponent<platform::CircleCollider2D>()->radius = 0.1f;
    movement = s->AddComponent<game::PlayerMovement>();
    movement->speed = kFlight;
    movement->speedUp = kFlightUp;
    movement->isSurvival = o.isSurvival;
    movement->markOnWall = kMarkTemplate;
    movement->PSPlayerDead = kDeathTemplate;
    shooter = s->AddComponent<game::Player_Shoot_Web>();
    shooter->graphPositionOffset = 0.12f;
    shooter->startRotationSpeed = 720.0f;
    shooter->slowMotionEffect = 0.3f;
    shooter->audioMixer = mixer;
    shooter->globalLight = light;
    movement->playerShootWeb = shooter;
    shooter->playerMovement = movement;

    GameObject* w = GameObject::Create("Web");
    w->tag = "Web";
    w->SetLayer("Web");
    webObject = w;
    GameObject::Create("PS", &w->transform());
    w->AddComponent<platform::LineRenderer>();
    w->AddComponent<platform::EdgeCollider2D>();
    w->AddComponent<platform::PolygonCollider2D>()->isTrigger = true;
    web = w->AddComponent<game::Web_Movement>();
    web->speed = kTip;
    web->speedUp = kTipUp;
    if (o.comboTarget) web->comboTargetPrefab = kComboTemplate;
    shooter->webMovement = web;

    platform::Canvas* canvas = platform::Ui::MakeCanvas("Canvas");
    GameObject* canvasObject = canvas->gameObject();
    if (o.comboLabel) {
      comboLabel = platform::Ui::MakeLabel(canvasObject, "Combo", {900, 200}, "x1", 60, platform::Color::White());
      comboLabel->gameObject()->tag = "ComboUI";
    }
    if (o.movesLabel) {
      movesLabel = platform::Ui::MakeLabel(canvasObject, "Moves", {540, 200}, "", 60, platform::Color::White());
      auto* counter = movesLabel->gameObject()->AddComponent<game::MovementCounter>();
      counter->text = movesLabel;
      auto* stars = GameObject::Create("Stars")->AddComponent<game::StarSistem>();
      stars->levelMinMoves = {5};
      counter->starSistem = stars;
      shooter->movementCounter = counter;
    }
    if (o.flyIn) {
      flyIn = s->AddComponent<game::MoveAndAnimateToPoint>();
      flyIn->graph = graph;
      flyIn->graphPositionOffset = 0.5f;
      flyIn->web = web;
      playObject = GameObject::Create("PlayObject", &s->transform());
      playObject->SetActive(false);
      flyIn->gameObjectsToEnable = {playObject};
      flyIn->componentsToEnable = {platform::Ref<platform::Component>(shooter.get())};
      shooter->moveAndAnimateToPoint = flyIn;
      shooter->SetEnabled(false);
      flyIn->shouldEnableComponents = true;
    }
  }

  /// Build the arena as a scene (all creation hooks after the build), then run the first frame.
  void Load(const ArenaOptions& o = {}) {
    platform::World::RegisterScene("SpiderTestArena", [this, o] { Build(o); });
    world.LoadSceneNow("SpiderTestArena");
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  static Vec2 Canvas(Vec2 worldPoint) { return platform::Camera::WorldToScreen("Camera_Static", worldPoint); }
  void Push(platform::PointerEvent::Type type, Vec2 worldPoint) { world.input().Push(type, Canvas(worldPoint)); }
  void Press(Vec2 worldPoint) {
    Push(platform::PointerEvent::Type::Down, worldPoint);
    Step();
  }
  void Release(Vec2 worldPoint) {
    Push(platform::PointerEvent::Type::Up, worldPoint);
    Step();
  }
  /// A press and a release one frame apart whose drag runs against `dir`: the shot goes along
  /// `dir` (its length is the drag length).
  void Shoot(Vec2 dir) {
    Press(dir * 0.5f);
    Release(dir * -0.5f);
  }
  Vec2 SpiderAt() const { return spider->transform().position(); }
};

/// Names table cases after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

/// Frames of `seconds` at 60 frames a second (rounded to the nearest).
inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace spidertest
