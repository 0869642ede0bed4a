#pragma once
// The survival run's data files (assets/survival/*.json) as structs, each read once on first use.
// The structs' defaults are neutral; the shipped files hold the game's values.
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleSystem.h"

namespace game::survival_data {

/// The palette by name, for the files' colours.
const content::ColorNames& PaletteNames();
const content::Context& PaletteContext();

/// A one-shot particle burst (a kill pop, sparks): the ParticleSystem settings a file may set.
struct Particles {
  float duration = 1.0f;
  int burst = 0;  // particles emitted at time 0
  platform::Vec2 lifetime{1.0f, 1.0f};
  platform::Vec2 speed{1.0f, 2.0f};
  platform::Vec2 size{0.1f, 0.2f};
  float drag = 0.0f;
  bool spark = false;  // stretched sparks, added light
  bool destroyWhenDone = false;
  platform::Color color = platform::Color::White();
  platform::Color colorAlt = platform::Color::White();
  int order = 0;
};
template <class V>
void Fields(Particles& p, V& v) {
  v("duration", p.duration);
  v("burst", p.burst);
  v("lifetime", p.lifetime);
  v("speed", p.speed);
  v("size", p.size);
  v("drag", p.drag);
  v("spark", p.spark);
  v("destroyWhenDone", p.destroyWhenDone);
  v("color", p.color);
  v("colorAlt", p.colorAlt);
  v("order", p.order);
}
/// A non-looping system with these settings (no emission but the burst).
void Apply(const Particles& p, platform::ParticleSystem& ps);

/// How an enemy chases the spider.
struct Chase {
  float speed = 0.0f;
  float smart = 0.0f;
};
template <class V>
void Fields(Chase& c, V& v) {
  v("speed", c.speed);
  v("smart", c.smart);
}

/// How an enemy shoots.
struct Fire {
  platform::Vec2 interval;  // seconds between shots, drawn from [x, y]
  float bulletSpeed = 0.0f;
  float aimTime = 0.0f;     // seconds the bullet grows at the muzzle before it flies
  bool turretTurns = false; // only the turret on top turns (else the whole enemy)
  float muzzle = 0.0f;      // the muzzle's distance along local +y
};
template <class V>
void Fields(Fire& f, V& v) {
  v("interval", f.interval);
  v("bulletSpeed", f.bulletSpeed);
  v("aimTime", f.aimTime);
  v("turretTurns", f.turretTurns);
  v("muzzle", f.muzzle);
}

/// Round body ringed with spikes (follower, dasher).
struct Spiky {
  float radius = 0.0f;
  int spikes = 0;
  float spikeLength = 0.0f;
  platform::Color color;
  float collider = 0.0f;
  Chase chase;
};
template <class V>
void Fields(Spiky& s, V& v) {
  v("radius", s.radius);
  v("spikes", s.spikes);
  v("spikeLength", s.spikeLength);
  v("color", s.color);
  v("collider", s.collider);
  v("chase", s.chase);
}

/// A turret triangle (the shooter whole, the turret's top).
struct Triangle {
  float size = 0.0f;
  platform::Color color;
};
template <class V>
void Fields(Triangle& t, V& v) {
  v("size", t.size);
  v("color", t.color);
}

struct Shooter {
  Triangle look;
  float collider = 0.0f;
  Fire fire;
};
template <class V>
void Fields(Shooter& s, V& v) {
  v("look", s.look);
  v("collider", s.collider);
  v("fire", s.fire);
}

/// The turret: a rounded square base under a turning triangle.
struct Turret {
  Triangle top;
  float baseSize = 0.0f;
  float baseCorner = 0.0f;
  float innerSize = 0.0f;
  float innerCorner = 0.0f;
  float glow = 0.0f;
  platform::Color color;
  float collider = 0.0f;
  Fire fire;
};
template <class V>
void Fields(Turret& t, V& v) {
  v("top", t.top);
  v("baseSize", t.baseSize);
  v("baseCorner", t.baseCorner);
  v("innerSize", t.innerSize);
  v("innerCorner", t.innerCorner);
  v("glow", t.glow);
  v("color", t.color);
  v("collider", t.collider);
  v("fire", t.fire);
}

/// A body of beads along local y, head first: [y, radius] each.
struct Beads {
  std::vector<platform::Vec2> beads;
  float collider = 0.0f;
  Chase chase;
  int pieces = 0;  // segments it bursts into
};
template <class V>
void Fields(Beads& b, V& v) {
  v("beads", b.beads);
  v("collider", b.collider);
  v("chase", b.chase);
  v("pieces", b.pieces);
}

struct Bullet {
  float radius = 0.0f;
  float core = 0.0f;
  float glow = 0.0f;
  float glowAlpha = 0.0f;
  float lifetime = 0.0f;  // seconds a bullet lives whose shooter died before launching it
};
template <class V>
void Fields(Bullet& b, V& v) {
  v("radius", b.radius);
  v("core", b.core);
  v("glow", b.glow);
  v("glowAlpha", b.glowAlpha);
  v("lifetime", b.lifetime);
}

/// assets/survival/enemies.json
struct Enemies {
  int order = 0;        // drawing order of the enemies
  float arrival = 0.0f; // seconds an enemy grows in with its collider off
  platform::Color beadColor;  // the slicer and its pieces
  Spiky follower;
  Spiky dasher;
  Shooter shooter;
  Turret turret;
  Beads slicer;
  Beads slicerPiece;
  Bullet bullet;
  Particles deathPop;
  Particles deathSparks;
};
template <class V>
void Fields(Enemies& e, V& v) {
  v("order", e.order);
  v("arrival", e.arrival);
  v("beadColor", e.beadColor);
  v("follower", e.follower);
  v("dasher", e.dasher);
  v("shooter", e.shooter);
  v("turret", e.turret);
  v("slicer", e.slicer);
  v("slicerPiece", e.slicerPiece);
  v("bullet", e.bullet);
  v("deathPop", e.deathPop);
  v("deathSparks", e.deathSparks);
}
const Enemies& EnemiesData();

/// One score tier of the waves.
struct Tier {
  int score = 0;
  std::vector<std::string> enemies;  // template names
};
template <class V>
void Fields(Tier& t, V& v) {
  v("score", t.score);
  v("enemies", t.enemies);
}

/// assets/survival/waves.json
/// The run's opening (EnemySpawner's hold, grace, spawn distance and speed ramp).
struct Opening {
  float grace = 0.0f;               // seconds before a returning player's first wave (then 0.5 s)
  float graceAfterPractice = 0.0f;  // seconds after the practice enemy is looped
  float firstDistance = 0.0f;       // world units from the spider, first wave
  float lateDistance = 0.0f;        // ... once the ramp is over
  float firstSpeedFactor = 1.0f;    // followers' speed factor at the first wave
  int rampWaves = 0;                // waves until the distance and speed reach their late values
};
template <class V>
void Fields(Opening& o, V& v) {
  v("grace", o.grace);
  v("graceAfterPractice", o.graceAfterPractice);
  v("firstDistance", o.firstDistance);
  v("lateDistance", o.lateDistance);
  v("firstSpeedFactor", o.firstSpeedFactor);
  v("rampWaves", o.rampWaves);
}

struct Waves {
  float interval = 0.0f;   // seconds between waves
  float firstSize = 0.0f;
  float maxSize = 0.0f;
  float inset = 0.0f;      // spawn positions stay this far inside the walls' faces
  std::vector<Tier> tiers; // ascending score
  Opening opening;
};
template <class V>
void Fields(Waves& w, V& v) {
  v("interval", w.interval);
  v("firstSize", w.firstSize);
  v("maxSize", w.maxSize);
  v("inset", w.inset);
  v("tiers", w.tiers);
  v("opening", w.opening);
}
const Waves& WavesData();

/// Spawn positions' half extent: the arena's inner face less the waves' inset (both axes).
float SpawnHalfExtent();

}  // namespace game::survival_data
