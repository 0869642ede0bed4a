#include "scenes/EnemyTemplates.h"

// Scene content of the survival enemies.
//
// Looks (red-orange family, one silhouette per kind, all facing their local +y):
//  - follower: a round body ringed with spikes and a bright eye toward the spider;
//  - dasher: a smaller, paler follower with more, longer spikes: it is the quick one;
//  - shooter: a turret triangle that turns as a whole; bullets leave from its tip;
//  - turret: a square base that stays put under a turning triangle (its first child);
//  - slicer: a segmented body of three beads; it bursts into two single beads when it dies;
//  - bullet: a small hot red dot with a glow, tagged "Enemy" (deadly to the spider).
// Every enemy arrives over 0.6 s (EnemySpawnIn): it grows in with its collider off, so one
// that appears on the spider does not kill it before the player can move.
//
// Tier table (score from which a tier's list is drawn):
//      0  follower                    - the first wave (0.5 s in) is one slow follower
//     25  follower, shooter           - something to dodge once the first hoops are in
//     60  + slicer                    - rewards wide loops (two more kills from one)
//    150  + dasher
//    300  dasher, shooter, slicer, turret
//    600  dasher, turret, slicer, follower, shooter
//   1000  dasher, turret, slicer      - only the sharp ones
// Waves: one every 6 s of game time; the size follows ceil((score + 1) / 80) up to 5, so from
// score 320 on five enemies arrive every 6 s and the player must keep enclosing them.
// Spawn positions stay 0.22 inside the walls' faces so an enemy never sits where the spider
// lands.
//
// The opening: on the first run nothing hostile comes while the practice enemy waits to be
// looped, then 2.5 s more; a returning player gets 8 s of calm (the first wave is 8.5 s in).
// The first enemies appear at least 2.2 units from the spider (near a corner when it is at the
// centre) and fly at half speed; over the first eight waves (48 s) the distance shrinks to 1.6
// and the speed reaches the template's.
#include "arena/Enemy.h"
#include "arena/EnemyFire.h"
#include "arena/EnemyFollowPlayer.h"
#include "arena/EnemySlicing.h"
#include "arena/EnemySpawnIn.h"
#include "arena/EnemySpawner.h"
#include "arena/EnemySurvival.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/Palette.h"

namespace game::enemy_templates {

using platform::CircleCollider2D;
using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::ShapeRenderer;
using platform::Vec2;
using platform::VectorShape;

namespace {

constexpr int kEnemyOrder = 26;
constexpr float kWarmUp = 0.6f;
constexpr float kBulletLifetime = 10.0f;  // a bullet whose shooter died before launching it

// The opening (see above).
constexpr float kGraceSeconds = 8.0f;
constexpr float kGraceAfterPracticeSeconds = 2.5f;
constexpr float kFirstSpawnDistance = 2.2f;
constexpr float kLateSpawnDistance = 1.6f;
constexpr float kFirstSpeedFactor = 0.5f;
constexpr int kRampWaves = 8;

const Color kFollowerColor = Color::Lerp(palette::kEnemy, palette::kDanger, 0.35f);
const Color kDasherColor = Color::Lerp(palette::kEnemy, Color::Hex(0xFFB36B), 0.45f);
const Color kShooterColor = palette::kEnemy;
const Color kSlicerColor = Color::Lerp(palette::kEnemy, palette::kDanger, 0.7f);

ShapeRenderer* Look(GameObject& obj) {
  auto* shape = obj.AddComponent<ShapeRenderer>();
  shape->sortingOrder = kEnemyOrder;
  shape->lit = false;
  return shape;
}

Color Light(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

// The enemy's collider (held off while it arrives) and its arrival.
void Body(GameObject& root, float radius) {
  root.tag = "Enemy";
  auto* body = root.AddComponent<CircleCollider2D>([radius](CircleCollider2D& c) {
    c.radius = radius;
    c.isTrigger = true;
    c.SetEnabled(false);
  });
  root.AddComponent<EnemySpawnIn>([&root, body](EnemySpawnIn& s) {
    s.warmUp = kWarmUp;
    s.colliders = {body};
    s.look = &root;
  });
}

void SpikyBody(ShapeRenderer& shape, float r, int spikes, float spikeLength, Color color) {
  shape.Add(VectorShape::Glow({0, 0}, r * 2.6f, color.WithAlpha(0.35f)));
  for (int i = 0; i < spikes; ++i) {
    float a = 360.0f * static_cast<float>(i) / static_cast<float>(spikes);
    Vec2 tip = Vec2::Rotate({0, r + spikeLength}, a);
    Vec2 left = Vec2::Rotate({-r * 0.32f, r * 0.85f}, a);
    Vec2 right = Vec2::Rotate({r * 0.32f, r * 0.85f}, a);
    shape.Add(VectorShape::Polygon({left, tip, right}, color));
  }
  shape.Add(VectorShape::Circle({0, 0}, r, color));
  shape.Add(VectorShape::Circle({0, 0}, r * 0.62f, Light(color, 0.25f)));
  // The eye looks where the enemy faces.
  shape.Add(VectorShape::Circle({0, r * 0.35f}, r * 0.28f, palette::kNight));
  shape.Add(VectorShape::Circle({0, r * 0.42f}, r * 0.12f, Light(color, 0.8f)));
}

void BuildFollower(GameObject& root) {
  SpikyBody(*Look(root), 0.11f, 8, 0.06f, kFollowerColor);
  Body(root, 0.14f);
  root.AddComponent<EnemyFollowPlayer>([](EnemyFollowPlayer& e) {
    e.PSEnemyDie = kDeathPop;
    e.speed = 0.45f;
    e.smart = 1.1f;
  });
}

void BuildDasher(GameObject& root) {
  SpikyBody(*Look(root), 0.085f, 11, 0.07f, kDasherColor);
  Body(root, 0.12f);
  root.AddComponent<EnemyFollowPlayer>([](EnemyFollowPlayer& e) {
    e.PSEnemyDie = kDeathPop;
    e.speed = 0.95f;
    e.smart = 0.6f;
  });
}

// A triangle pointing up its local +y with a muzzle child at the tip.
void TurretTriangle(GameObject& obj, Color color, float size) {
  auto* shape = Look(obj);
  shape->Add(VectorShape::Glow({0, 0}, size * 2.4f, color.WithAlpha(0.3f)));
  shape->Add(VectorShape::Polygon({{0, size * 1.25f}, {-size, -size * 0.8f}, {size, -size * 0.8f}}, color));
  shape->Add(VectorShape::Polygon({{0, size * 0.6f}, {-size * 0.45f, -size * 0.45f}, {size * 0.45f, -size * 0.45f}},
                                  Light(color, 0.35f)));
  shape->Add(VectorShape::Circle({0, size * 1.1f}, size * 0.18f, Light(color, 0.8f)));
}

void BuildShooter(GameObject& root) {
  TurretTriangle(root, kShooterColor, 0.13f);
  GameObject* muzzle = GameObject::Create("Muzzle", &root.transform());
  muzzle->transform().localPosition = {0, 0.17f};
  Body(root, 0.14f);
  root.AddComponent<EnemyFire>([muzzle](EnemyFire& e) {
    e.PSEnemyDie = kDeathPop;
    e.bulletPrefab = kBullet;
    e.shootInterval = {2.4f, 3.8f};
    e.bulletSpeed = 2.2f;
    e.bulletSpawnPoint = muzzle;
    e.bulletSpawnTime = 0.5f;
    e.isForFireMode = false;
  });
}

void BuildTurret(GameObject& root) {
  // The turning part must be the first child.
  GameObject* turret = GameObject::Create("Turret", &root.transform());
  TurretTriangle(*turret, Light(kShooterColor, 0.15f), 0.11f);
  turret->GetComponent<ShapeRenderer>()->sortingOrder = kEnemyOrder + 1;
  GameObject* muzzle = GameObject::Create("Muzzle", &turret->transform());
  muzzle->transform().localPosition = {0, 0.15f};
  auto* base = Look(root);
  base->Add(VectorShape::Glow({0, 0}, 0.34f, kSlicerColor.WithAlpha(0.3f)));
  base->Add(VectorShape::RoundedRect({0, 0}, {0.27f, 0.27f}, 0.05f, kSlicerColor));
  base->Add(VectorShape::RoundedRect({0, 0}, {0.17f, 0.17f}, 0.03f, Light(kSlicerColor, 0.2f)));
  Body(root, 0.15f);
  root.AddComponent<EnemyFire>([muzzle](EnemyFire& e) {
    e.PSEnemyDie = kDeathPop;
    e.bulletPrefab = kBullet;
    e.shootInterval = {1.8f, 2.8f};
    e.bulletSpeed = 3.0f;
    e.bulletSpawnPoint = muzzle;
    e.bulletSpawnTime = 0.4f;
    e.isForFireMode = true;
  });
}

// Beads along the local y axis, head first, with a dark seam between two beads.
void Segments(ShapeRenderer& shape, const std::vector<std::pair<float, float>>& beads, Color color) {
  shape.Add(VectorShape::Glow({0, 0}, 0.34f, color.WithAlpha(0.3f)));
  for (size_t i = beads.size(); i-- > 0;) {
    auto [y, r] = beads[i];
    shape.Add(VectorShape::Circle({0, y}, r, color));
    shape.Add(VectorShape::Circle({0, y}, r * 0.55f, Light(color, 0.25f)));
    shape.Add(VectorShape::Line({{-r * 0.9f, y - r * 0.75f}, {r * 0.9f, y - r * 0.75f}}, 0.015f,
                                palette::kNight.WithAlpha(0.8f)));
  }
  auto [hy, hr] = beads.front();
  shape.Add(VectorShape::Circle({-hr * 0.4f, hy + hr * 0.3f}, hr * 0.2f, palette::kNight));
  shape.Add(VectorShape::Circle({hr * 0.4f, hy + hr * 0.3f}, hr * 0.2f, palette::kNight));
}

void BuildSlicer(GameObject& root) {
  Segments(*Look(root), {{0.13f, 0.085f}, {0.0f, 0.1f}, {-0.14f, 0.08f}}, kSlicerColor);
  Body(root, 0.17f);
  root.AddComponent<EnemySlicing>([](EnemySlicing& s) {
    s.childPrefab = kSlicerPiece;
    s.amount = 2;
  });
  root.AddComponent<EnemyFollowPlayer>([](EnemyFollowPlayer& e) {
    e.PSEnemyDie = kDeathPop;
    e.speed = 0.4f;
    e.smart = 1.4f;
  });
}

void BuildSlicerPiece(GameObject& root) {
  Segments(*Look(root), {{0.0f, 0.075f}}, kSlicerColor);
  Body(root, 0.09f);
  root.AddComponent<EnemyFollowPlayer>([](EnemyFollowPlayer& e) {
    e.PSEnemyDie = kDeathPop;
    e.speed = 0.85f;
    e.smart = 0.8f;
  });
}

void BuildBullet(GameObject& root) {
  root.tag = "Enemy";
  auto* shape = Look(root);
  shape->sortingOrder = kEnemyOrder + 2;
  shape->Add(VectorShape::Glow({0, 0}, 0.14f, palette::kDanger.WithAlpha(0.55f)));
  shape->Add(VectorShape::Circle({0, 0}, 0.05f, palette::kDanger));
  shape->Add(VectorShape::Circle({0, 0}, 0.025f, Light(palette::kDanger, 0.7f)));
  root.AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
    c.radius = 0.05f;
    c.isTrigger = true;
  });
  root.AddComponent<Enemy>();
  GameObject::Destroy(&root, kBulletLifetime);
}

void BuildDeathPop(GameObject& root) {
  auto* ps = root.AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, 26});
  ps->destroyWhenDone = true;
  ps->startLifetime = {0.3f, 0.6f};
  ps->startSpeed = {1.0f, 3.2f};
  ps->startSize = {0.04f, 0.09f};
  ps->drag = 3.0f;
  ps->startColor = palette::kEnemy;
  ps->startColorAlt = palette::kDanger;
  ps->sortingOrder = 40;
  auto* sparks = root.AddComponent<ParticleSystem>();
  sparks->loop = false;
  sparks->duration = 0.1f;
  sparks->rateOverTime = 0.0f;
  sparks->bursts.push_back({0.0f, 12});
  sparks->startLifetime = {0.15f, 0.3f};
  sparks->startSpeed = {2.5f, 5.0f};
  sparks->startSize = {0.02f, 0.035f};
  sparks->particleShape = ParticleSystem::ParticleShape::Spark;
  sparks->blendMode = platform::BlendMode::Additive;
  sparks->startColor = Light(palette::kEnemy, 0.5f);
  sparks->startColorAlt = palette::kSpark;
  sparks->sortingOrder = 41;
}

EnemySpawnData Tier(int minScore, std::vector<std::string> names) {
  EnemySpawnData tier;
  tier.minScore = minScore;
  tier.enemyPrefabs = std::make_shared<std::vector<std::string>>(std::move(names));
  return tier;
}

}  // namespace

void RegisterEnemyTemplates() {
  using platform::World;
  World::RegisterTemplate(kFollower, BuildFollower);
  World::RegisterTemplate(kDasher, BuildDasher);
  World::RegisterTemplate(kShooter, BuildShooter);
  World::RegisterTemplate(kTurret, BuildTurret);
  World::RegisterTemplate(kSlicer, BuildSlicer);
  World::RegisterTemplate(kSlicerPiece, BuildSlicerPiece);
  World::RegisterTemplate(kBullet, BuildBullet);
  World::RegisterTemplate(kDeathPop, BuildDeathPop);
}

GameObject* BuildEnemySpawner() {
  GameObject* obj = GameObject::Create("EnemySpawner");
  obj->AddComponent<EnemySpawner>([](EnemySpawner& s) {
    s.enemySpawnData = {
        Tier(0, {kFollower}),
        Tier(25, {kFollower, kShooter}),
        Tier(60, {kFollower, kShooter, kSlicer}),
        Tier(150, {kFollower, kShooter, kSlicer, kDasher}),
        Tier(300, {kDasher, kShooter, kSlicer, kTurret}),
        Tier(600, {kDasher, kTurret, kSlicer, kFollower, kShooter}),
        Tier(1000, {kDasher, kTurret, kSlicer}),
    };
    s.maxSpawnTime = 6.0f;
    s.spawnAmount = 1.0f;
    s.maxSpawnAmount = 5.0f;
    s.minX = -2.2f;
    s.maxX = 2.2f;
    s.minY = -2.2f;
    s.maxY = 2.2f;
    s.graceSeconds = kGraceSeconds;
    s.graceAfterHoldSeconds = kGraceAfterPracticeSeconds;
    s.minPlayerDistance = kFirstSpawnDistance;
    s.minPlayerDistanceLate = kLateSpawnDistance;
    s.startSpeedFactor = kFirstSpeedFactor;
    s.rampWaves = kRampWaves;
  });
  return obj;
}

nlohmann::ordered_json DumpEnemies() {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  platform::World* w = platform::World::CurrentOrNull();
  if (!w) return out;
  for (EnemySurvival* e : w->FindObjectsOfType<EnemySurvival>()) {
    GameObject* obj = e->gameObject();
    if (obj->markedForRemoval()) continue;
    Vec2 p = obj->transform().position();
    out.push_back({{"template", obj->name}, {"x", p.x}, {"y", p.y}});
  }
  return out;
}

}  // namespace game::enemy_templates
