#include "scenes/EnemyTemplates.h"

// Scene content of the survival enemies.
//
// Looks (red-orange family, one silhouette per kind, all facing their local +y):
//  - follower: a round body ringed with spikes and a bright eye toward the spider;
//  - dasher: a smaller, paler follower with more, longer spikes: it is the quick one;
//  - shooter: a turret triangle that turns as a whole; bullets leave from its tip;
//  - turret: a square base that stays put under a turning triangle (its first child);
//  - slicer: a segmented body of beads; it bursts into single beads when it dies;
//  - bullet: a small hot red dot with a glow, tagged "Enemy" (deadly to the spider).
// Every enemy arrives over a moment (EnemySpawnIn): it grows in with its collider off, so one
// that appears on the spider does not kill it before the player can move.
//
// Sizes, speeds, colours and the kill pop are in assets/survival/enemies.json; the tier table,
// wave timing and spawn inset in assets/survival/waves.json. The first wave is one slow follower;
// later tiers add something to dodge, then enemies that reward wide loops, then only the sharp
// ones, while waves grow with the score to the cap.
//
// The opening (assets/survival/waves.json, "opening"): on the first run nothing hostile comes
// while the practice enemy waits to be looped, then a short grace; a returning player gets a
// longer one. The first enemies appear far from the spider and fly slower; over the first waves
// the distance shrinks and the speed reaches the template's.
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
#include "scenes/Arena.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"

namespace game::enemy_templates {

using platform::CircleCollider2D;
using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::ShapeRenderer;
using platform::Vec2;
using platform::VectorShape;

namespace {

namespace data = survival_data;

const data::Enemies& Data() { return data::EnemiesData(); }

ShapeRenderer* Look(GameObject& obj) {
  auto* shape = obj.AddComponent<ShapeRenderer>();
  shape->sortingOrder = Data().order;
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
    s.warmUp = Data().arrival;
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

void Chaser(GameObject& root, const data::Chase& chase) {
  root.AddComponent<EnemyFollowPlayer>([&chase](EnemyFollowPlayer& e) {
    e.PSEnemyDie = kDeathPop;
    e.speed = chase.speed;
    e.smart = chase.smart;
  });
}

void BuildSpiky(GameObject& root, const data::Spiky& d) {
  SpikyBody(*Look(root), d.radius, d.spikes, d.spikeLength, d.color);
  Body(root, d.collider);
  Chaser(root, d.chase);
}

void BuildFollower(GameObject& root) { BuildSpiky(root, Data().follower); }

void BuildDasher(GameObject& root) { BuildSpiky(root, Data().dasher); }

// A triangle pointing up its local +y with a muzzle child at the tip.
void TurretTriangle(GameObject& obj, Color color, float size) {
  auto* shape = Look(obj);
  shape->Add(VectorShape::Glow({0, 0}, size * 2.4f, color.WithAlpha(0.3f)));
  shape->Add(VectorShape::Polygon({{0, size * 1.25f}, {-size, -size * 0.8f}, {size, -size * 0.8f}}, color));
  shape->Add(VectorShape::Polygon({{0, size * 0.6f}, {-size * 0.45f, -size * 0.45f}, {size * 0.45f, -size * 0.45f}},
                                  Light(color, 0.35f)));
  shape->Add(VectorShape::Circle({0, size * 1.1f}, size * 0.18f, Light(color, 0.8f)));
}

void Shooter(GameObject& root, GameObject* muzzle, const data::Fire& fire) {
  muzzle->transform().localPosition = {0, fire.muzzle};
  root.AddComponent<EnemyFire>([muzzle, &fire](EnemyFire& e) {
    e.PSEnemyDie = kDeathPop;
    e.bulletPrefab = kBullet;
    e.shootInterval = fire.interval;
    e.bulletSpeed = fire.bulletSpeed;
    e.bulletSpawnPoint = muzzle;
    e.bulletSpawnTime = fire.aimTime;
    e.isForFireMode = fire.turretTurns;
  });
}

void BuildShooter(GameObject& root) {
  const data::Shooter& d = Data().shooter;
  TurretTriangle(root, d.look.color, d.look.size);
  GameObject* muzzle = GameObject::Create("Muzzle", &root.transform());
  Body(root, d.collider);
  Shooter(root, muzzle, d.fire);
}

// The base and its turning triangle (the first child, returned).
GameObject* TurretLook(GameObject& root) {
  const data::Turret& d = Data().turret;
  GameObject* turret = GameObject::Create("Turret", &root.transform());
  TurretTriangle(*turret, d.top.color, d.top.size);
  turret->GetComponent<ShapeRenderer>()->sortingOrder = Data().order + 1;
  auto* base = Look(root);
  base->Add(VectorShape::Glow({0, 0}, d.glow, d.color.WithAlpha(0.3f)));
  base->Add(VectorShape::RoundedRect({0, 0}, {d.baseSize, d.baseSize}, d.baseCorner, d.color));
  base->Add(VectorShape::RoundedRect({0, 0}, {d.innerSize, d.innerSize}, d.innerCorner, Light(d.color, 0.2f)));
  return turret;
}

void BuildTurret(GameObject& root) {
  const data::Turret& d = Data().turret;
  // The turning part must be the first child.
  GameObject* turret = TurretLook(root);
  GameObject* muzzle = GameObject::Create("Muzzle", &turret->transform());
  Body(root, d.collider);
  Shooter(root, muzzle, d.fire);
}

// Beads along the local y axis, head first, with a dark seam between two beads.
void Segments(ShapeRenderer& shape, const std::vector<Vec2>& beads, Color color) {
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
  const data::Beads& d = Data().slicer;
  Segments(*Look(root), d.beads, Data().beadColor);
  Body(root, d.collider);
  root.AddComponent<EnemySlicing>([&d](EnemySlicing& s) {
    s.childPrefab = kSlicerPiece;
    s.amount = d.pieces;
    s.keepInside = arena_layout::kHalfSize - arena_layout::kWallThickness / 2.0f - Data().slicerPiece.collider;
  });
  Chaser(root, d.chase);
}

void BuildSlicerPiece(GameObject& root) {
  const data::Beads& d = Data().slicerPiece;
  Segments(*Look(root), d.beads, Data().beadColor);
  Body(root, d.collider);
  Chaser(root, d.chase);
}

void BuildBullet(GameObject& root) {
  const data::Bullet& d = Data().bullet;
  root.tag = "Enemy";
  auto* shape = Look(root);
  shape->sortingOrder = Data().order + 2;
  shape->Add(VectorShape::Glow({0, 0}, d.glow, palette::kDanger.WithAlpha(d.glowAlpha)));
  shape->Add(VectorShape::Circle({0, 0}, d.radius, palette::kDanger));
  shape->Add(VectorShape::Circle({0, 0}, d.core, Light(palette::kDanger, 0.7f)));
  root.AddComponent<CircleCollider2D>([&d](CircleCollider2D& c) {
    c.radius = d.radius;
    c.isTrigger = true;
  });
  root.AddComponent<Enemy>();
  GameObject::Destroy(&root, d.lifetime);
}

void BuildDeathPop(GameObject& root) {
  data::Apply(Data().deathPop, *root.AddComponent<ParticleSystem>());
  data::Apply(Data().deathSparks, *root.AddComponent<ParticleSystem>());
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

bool AddLook(const std::string& templateName, GameObject& root) {
  const std::string& t = templateName;
  if (t == kFollower || t == kDasher) {
    const data::Spiky& d = t == kFollower ? Data().follower : Data().dasher;
    SpikyBody(*Look(root), d.radius, d.spikes, d.spikeLength, d.color);
  } else if (t == kShooter) {
    TurretTriangle(root, Data().shooter.look.color, Data().shooter.look.size);
  } else if (t == kTurret) {
    TurretLook(root);
  } else if (t == kSlicer || t == kSlicerPiece) {
    Segments(*Look(root), (t == kSlicer ? Data().slicer : Data().slicerPiece).beads, Data().beadColor);
  } else {
    return false;
  }
  return true;
}

GameObject* BuildEnemySpawner() {
  GameObject* obj = GameObject::Create("EnemySpawner");
  obj->AddComponent<EnemySpawner>([](EnemySpawner& s) {
    const data::Waves& w = data::WavesData();
    for (const data::Tier& t : w.tiers) s.enemySpawnData.push_back(Tier(t.score, t.enemies));
    s.maxSpawnTime = w.interval;
    s.spawnAmount = w.firstSize;
    s.maxSpawnAmount = w.maxSize;
    const float extent = data::SpawnHalfExtent();
    s.minX = -extent;
    s.maxX = extent;
    s.minY = -extent;
    s.maxY = extent;
    const data::Opening& o = w.opening;
    s.graceSeconds = o.grace;
    s.graceAfterHoldSeconds = o.graceAfterPractice;
    s.minPlayerDistance = o.firstDistance;
    s.minPlayerDistanceLate = o.lateDistance;
    s.startSpeedFactor = o.firstSpeedFactor;
    s.rampWaves = o.rampWaves;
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
