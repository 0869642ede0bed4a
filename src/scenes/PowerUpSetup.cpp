/*
 * Builds everything the slice power-up needs under one "PowerUps" root and wires the parts to each
 * other. The order follows the references: the gold walls and their animator come first because
 * SlicePowerUp points at them, then the hoop, which points at SlicePowerUp, then the spawner,
 * which points at the hoop, and the double-press manager. The hoop's dissolve effect is not part
 * of this tree; it is a template registered under a name that the hoop carries. Sizes and timings
 * come from the survival data, the hoop's look from the looks data.
 */
#include "scenes/PowerUpSetup.h"

#include <memory>
#include <string>

#include "arena/PlayerPowerUpsManager.h"
#include "arena/PowerUpCollected.h"
#include "arena/PowerUpSpawner.h"
#include "arena/SlicePowerUp.h"
#include "flow/SignalLinesMaskSurvival.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenes/Arena.h"
#include "scenes/LooksData.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"

namespace game::power_up_setup {

using namespace platform;

namespace {

float HoopRadius() { return survival_data::PowerUpsData().hoopRadius; }

// Used both to register the template and to fill the hoop's PSHoopDisolve, so the two names cannot
// drift apart.
constexpr const char* kDissolve = "PSHoopDisolve";

// The ring is a child of its own so that the scale tween widens it without touching the particle
// object. Both tweens start as soon as the ring is built.
void BuildDissolve(GameObject& root) {
  auto* ps = root.AddComponent<ParticleSystem>();
  survival_data::Apply(survival_data::PowerUpsData().dissolve, *ps);
  ps->shapeRadius = HoopRadius();
  // The ring itself opens and fades as it leaves (ease out).
  GameObject* ring = GameObject::Create("Ring", &root.transform());
  const survival_data::DissolveRing& look = survival_data::PowerUpsData().dissolveRing;
  auto* shape = ring->AddComponent<ShapeRenderer>();
  shape->sortingOrder = look.order;
  shape->lit = false;
  shape->Add(VectorShape::Ring({0, 0}, HoopRadius(), look.width, palette::kWallPowerUp));
  Tweens::Scale(&ring->transform(), look.growth, look.seconds)->SetEase(Ease::OutCubic);
  Tweens::Fade(shape, 0.0f, look.seconds)->SetEase(Ease::OutQuad);
}

// The slice hoop: a gold ring with a blade slash across it and a notch on its down axis (the
// side that faces the spider). Hidden until the spawner shows it; pulses while it shows.
PowerUpCollected* BuildPickUp(Transform* parent, GameObject* spider) {
  GameObject* hoop = GameObject::Create("SlicePowerUpHoop", parent);
  // The margin is added to the drawn radius, so the catching area can differ from the visible
  // ring. As a trigger it detects the spider without blocking it.
  auto* area = hoop->AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
    c.radius = HoopRadius() + survival_data::PowerUpsData().pickUp.margin;
    c.isTrigger = true;
    c.SetEnabled(false);  // hidden at first
  });

  GameObject* graph = GameObject::Create("Graph", &hoop->transform());
  const looks_data::PickUp& look = looks_data::LooksData().pickUp;
  const looks_data::Rings& rings = look.rings;
  const float r = HoopRadius();
  auto* shape = graph->AddComponent<ShapeRenderer>();
  shape->sortingOrder = rings.order;
  shape->lit = false;
  shape->Add(VectorShape::Glow({0, 0}, r * rings.glowScale, rings.glow));
  shape->Add(VectorShape::Ring({0, 0}, r, rings.width, rings.color));
  shape->Add(VectorShape::Ring({0, 0}, r * look.innerScale, rings.innerWidth, rings.inner));
  // The slice glyph: a thin blade, pointed at both ends, across the ring.
  const float b = r * look.bladeScale;
  // (-b, -b) and (b, b) are the two tips on the diagonal; the two `bladeSides` points between them
  // give the blade its width.
  shape->Add(VectorShape::Polygon({{-b, -b}, look.bladeSides[0], {b, b}, look.bladeSides[1]}, look.blade));
  // The notch on the down axis, the side that faces the spider.
  shape->Add(VectorShape::Polygon({{-rings.notchHalfWidth, -r - rings.notchBase},
                                   {rings.notchHalfWidth, -r - rings.notchBase},
                                   {0.0f, -r - rings.notchTip}},
                                  rings.color));
  // Fully transparent to begin with, in keeping with the default state "Hidden".
  shape->color = Color::White().WithAlpha(0.0f);
  const survival_data::PickUpMotion& motion = survival_data::PowerUpsData().pickUp;
  graph->transform().localScale = {motion.restScale, motion.restScale};

  // The two fades pass on to "Shown" and "Hidden" by themselves when they end. No transition leads
  // out of "Hidden" or "Shown", so a fade has to be started from outside the controller.
  auto c = std::make_shared<AnimatorController>();
  for (const char* state : {"Hidden", "SlicePowerUpHoopFadeIn", "Shown", "SlicePowerUpHoopFadeOut"})
    c->AddState(state, clip_data::MakeState(motion.clips, state));
  c->AddTransition("SlicePowerUpHoopFadeIn", "Shown", {}, true);
  c->AddTransition("SlicePowerUpHoopFadeOut", "Hidden", {}, true);
  c->defaultState = "Hidden";
  auto* animator = hoop->AddComponent<Animator>();
  animator->controller = c;

  auto* pickUp = hoop->AddComponent<PowerUpCollected>();
  pickUp->player = spider;
  pickUp->PSHoopDisolve = kDissolve;
  pickUp->collider = area;
  pickUp->anim = animator;
  const float extent = survival_data::SpawnHalfExtent();  // where enemies may appear, too
  pickUp->minX = -extent;
  pickUp->maxX = extent;
  pickUp->minY = -extent;
  pickUp->maxY = extent;
  return pickUp;
}

// One gold wall over an arena side, its inner face a hair in front of the plain wall's, with
// slashes along the face so it reads as "slice" without its colour.
void BuildPowerUpSide(Transform* parent, const std::string& name, Vec2 a, Vec2 b) {
  // `left` is a to b turned by 90 degrees, and -(a + b) / 2 points from the wall's middle to the
  // arena centre. For the top side, a = (-e, h) and b = (e, h) give left = (0, 2e), which points
  // away from the centre, so the ends are swapped. The slashes below depend on this, as they are
  // drawn on the +y face.
  Vec2 d = b - a;
  Vec2 left{-d.y, d.x};
  if (Vec2::Dot(left, -(a + b) * 0.5f) < 0.0f) std::swap(a, b);  // local +y looks at the centre
  GameObject* wall = arena_layout::BuildWall(parent, name, a, b, "Wall_PowerUp");
  const float length = Vec2::Distance(a, b);
  const float t = arena_layout::kWallThickness;
  // The box is centred on the wall, so the lead is added twice to push each face out by one
  // `wallLead`. The gold face is then met before the plain one.
  wall->GetComponent<BoxCollider2D>()->size = {length, t + 2.0f * survival_data::PowerUpsData().wallLead};
  const survival_data::PowerUpWalls& look = survival_data::PowerUpsData().walls;
  auto* shape = wall->GetComponent<ShapeRenderer>();
  shape->sortingOrder = look.order;
  shape->lit = false;
  const Color gold = palette::kWallPowerUp;
  const float face = t * 0.5f;
  // With a length of 4, an inset of 0.5 and a step of 1 the slashes stand at -1.5, -0.5, 0.5 and
  // 1.5. The small tolerance keeps the last one when rounding pushes x just past the limit. The
  // step must be above zero for the loop to end.
  for (float x = -length / 2 + look.slashInset; x <= length / 2 - look.slashInset + 1e-4f; x += look.slashStep)
    shape
        ->Add(VectorShape::Line(
            {{x - look.slashHalfWidth, face + look.slashLow}, {x + look.slashHalfWidth, face + look.slashHigh}},
            look.slashWidth, gold))
        .roundCaps = true;
  shape->color = Color::White().WithAlpha(0.0f);
}

// The walls' machine sits on a holder above "PowerUpWall", so that switching the walls off at
// the end of "FadeOut" does not switch the machine off. It runs in real time, like the power-up.
Animator* BuildPowerUpWalls(Transform* parent, GameObject*& walls) {
  GameObject* holder = GameObject::Create("SlicePowerUpWalls", parent);
  // Handed back through the reference parameter, since the return value is the animator on the
  // holder.
  walls = GameObject::Create("PowerUpWall", &holder->transform());
  const float h = arena_layout::kHalfSize;
  const float e = h + arena_layout::kWallThickness * 0.5f;  // each side covers the corners
  struct Side {
    const char* name;
    Vec2 a, b;
  };
  const Side sides[] = {{"Wall_PowerUp_Top", {-e, h}, {e, h}},
                        {"Wall_PowerUp_Right", {h, e}, {h, -e}},
                        {"Wall_PowerUp_Bottom", {e, -h}, {-e, -h}},
                        {"Wall_PowerUp_Left", {-h, -e}, {-h, e}}};
  for (const Side& s : sides) BuildPowerUpSide(&walls->transform(), s.name, s.a, s.b);
  walls->SetActive(false);

  auto c = std::make_shared<AnimatorController>();
  const auto& states = survival_data::PowerUpsData().walls.states;
  for (const char* state : {"Hidden", "FadeIn", "Shown", "FadeOut"}) {
    auto it = states.find(state);
    // A state absent from the data gets a default WallState, so all four states exist for the
    // transitions below.
    const survival_data::WallState w = it == states.end() ? survival_data::WallState{} : it->second;
    auto clip = std::make_shared<AnimationClip>(state, w.length, w.loop);
    // Without keys the clip gets no Active track at all. Track paths are relative to the holder,
    // so renaming "PowerUpWall" or a side means changing them here too.
    if (!w.active.empty()) clip->AddTrack("PowerUpWall", AnimationProperty::Active, clip_data::Keys(w.active));
    // All four sides get the same alpha keys and fade together.
    for (const Side& s : sides)
      clip->AddTrack(std::string("PowerUpWall/") + s.name, AnimationProperty::Alpha, clip_data::Keys(w.alpha));
    c->AddState(state, clip);
  }
  c->AddTransition("FadeIn", "Shown", {}, true);
  c->AddTransition("FadeOut", "Hidden", {}, true);
  c->defaultState = "Hidden";
  auto* animator = holder->AddComponent<Animator>();
  animator->controller = c;
  animator->updateMode = AnimationUpdateMode::UnscaledTime;
  return animator;
}

}  // namespace

void RegisterTemplates() { World::RegisterTemplate(kDissolve, BuildDissolve); }

PowerUps BuildPowerUps(GameObject* spider, GameObject* enemySpawner, SignalLinesMaskSurvival* signalLines) {
  // Registered before the hoop that names the template is built.
  RegisterTemplates();
  PowerUps out{};
  out.root = GameObject::Create("PowerUps");
  Transform* root = &out.root->transform();

  Animator* wallsAnimator = BuildPowerUpWalls(root, out.walls);

  GameObject* sliceObject = GameObject::Create("SlicePowerUp", root);
  out.slice = sliceObject->AddComponent<SlicePowerUp>();
  // A null spider is accepted: both references stay null, and the hoop's `player` is null too.
  out.slice->playerShootWeb = spider ? spider->GetComponent<Player_Shoot_Web>() : nullptr;
  out.slice->playerMovement = spider ? spider->GetComponent<PlayerMovement>() : nullptr;
  out.slice->powerUpWall = out.walls;
  out.slice->enemySpawner = enemySpawner;
  out.slice->signalLinesMaskSurvival = signalLines;
  out.slice->SlicePowerUpWallsAnimator = wallsAnimator;
  out.slice->timeForShieldAfterPowerUp = survival_data::PowerUpsData().shieldSeconds;

  out.pickUp = BuildPickUp(root, spider);
  // Set here because BuildPickUp does not know the slice object. The double-press manager below
  // gets the same one, so collecting and activating work on one shared SlicePowerUp.
  out.pickUp->slicePowerUp = out.slice;

  GameObject* spawnerObject = GameObject::Create("PowerUpSpawner", root);
  out.spawner = spawnerObject->AddComponent<PowerUpSpawner>();
  out.spawner->powerUpCollected = out.pickUp;
  out.spawner->spawnTime = survival_data::PowerUpsData().checkPause;

  GameObject* managerObject = GameObject::Create("PlayerPowerUpsManager", root);
  out.doublePress = managerObject->AddComponent<PlayerPowerUpsManager>();
  out.doublePress->delayDoubleClick = survival_data::PowerUpsData().doublePress;
  out.doublePress->slicePowerUp = out.slice;
  return out;
}

}  // namespace game::power_up_setup
