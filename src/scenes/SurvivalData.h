#pragma once
// The survival run's data files (assets/survival/*.json) as structs, each read once on first use.
// The structs' defaults are neutral; the shipped files hold the game's values.
#include <map>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ClipData.h"

namespace game::survival_data {

/// The palette by name, for the files' colours.
const content::ColorNames& PaletteNames();
const content::Context& PaletteContext();

/// How a particle looks (the host's ParticleSystem shapes).
enum class ParticleShape { Circle, Glow, Spark };
std::span<const content::EnumName<ParticleShape>> Names(ParticleShape);

/// A particle system's settings as a file gives them; the defaults are the host's.
struct Particles {
  bool loop = true;
  float duration = 1.0f;
  float rate = 10.0f;  // particles per second while emitting
  int maxParticles = 256;
  int burst = 0;  // particles emitted at the start of each cycle
  platform::Vec2 lifetime{1.0f, 1.0f};
  platform::Vec2 speed{1.0f, 2.0f};
  platform::Vec2 size{0.1f, 0.2f};
  platform::Vec2 gravity{0.0f, 0.0f};
  float drag = 0.0f;
  float radius = 0.0f;    // of the emission circle
  bool fromEdge = false;  // emit from its edge only
  ParticleShape shape = ParticleShape::Circle;
  bool additive = false;
  bool destroyWhenDone = false;
  platform::Color color = platform::Color::White();
  platform::Color colorAlt = platform::Color::White();
  platform::Color endColor{1, 1, 1, 0};
  float endSize = 1.0f;
  int order = 0;
  bool scaleWithTransform = false;  // size, speed and circle follow the object's scale
};
template <class V>
void Fields(Particles& p, V& v) {
  v("loop", p.loop);
  v("duration", p.duration);
  v("rate", p.rate);
  v("maxParticles", p.maxParticles);
  v("burst", p.burst);
  v("lifetime", p.lifetime);
  v("speed", p.speed);
  v("size", p.size);
  v("gravity", p.gravity);
  v("drag", p.drag);
  v("radius", p.radius);
  v("fromEdge", p.fromEdge);
  v("shape", p.shape);
  v("additive", p.additive);
  v("destroyWhenDone", p.destroyWhenDone);
  v("color", p.color);
  v("colorAlt", p.colorAlt);
  v("endColor", p.endColor);
  v("endSize", p.endSize);
  v("order", p.order);
  v("scaleWithTransform", p.scaleWithTransform);
}
/// Gives `ps` these settings (every one of them).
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
  float aimTime = 0.0f;      // seconds the bullet grows at the muzzle before it flies
  bool turretTurns = false;  // only the turret on top turns (else the whole enemy)
  float muzzle = 0.0f;       // the muzzle's distance along local +y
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
  int order = 0;              // drawing order of the enemies
  float arrival = 0.0f;       // seconds an enemy grows in with its collider off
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

/// The run's opening (EnemySpawner's hold, grace, spawn distance and speed ramp).
struct Opening {
  float grace = 0.0f;               // seconds before a returning player's first wave (then 0.5 s)
  float graceAfterPractice = 0.0f;  // seconds after the practice enemy is looped
  float firstDistance = 0.0f;       // world units from the spider, first wave
  float lateDistance = 0.0f;        // ... once the ramp is over
  float firstSpeedFactor = 1.0f;    // followers' speed factor at the first wave
  int rampWaves = 0;                // waves until the distance and speed reach their late values
  // Where a newcomer's practice enemy waits: up and to the right of the centre, where the spider
  // lands after its fly-in, close enough for a short first loop and off the straight lines up
  // and sideways from the centre, so that the first plain shots do not fly into it.
  platform::Vec2 practiceSpawn;
};
template <class V>
void Fields(Opening& o, V& v) {
  v("grace", o.grace);
  v("graceAfterPractice", o.graceAfterPractice);
  v("firstDistance", o.firstDistance);
  v("lateDistance", o.lateDistance);
  v("firstSpeedFactor", o.firstSpeedFactor);
  v("rampWaves", o.rampWaves);
  v("practiceSpawn", o.practiceSpawn);
}

/// assets/survival/waves.json
struct Waves {
  float interval = 0.0f;  // seconds between waves
  float firstSize = 0.0f;
  float maxSize = 0.0f;
  float inset = 0.0f;       // spawn positions stay this far inside the walls' faces
  std::vector<Tier> tiers;  // ascending score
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

/// The banner that names a mode as it comes (canvas pixels, real seconds).
struct Banner {
  platform::Vec2 position;
  platform::Vec2 size;
  float fontSize = 0.0f;
  float fadeIn = 0.0f;
  float hold = 0.0f;
  float fadeOut = 0.0f;
  float startScale = 1.0f;  // grows from this to 1 over fadeIn + grow
  float grow = 0.0f;
};
template <class V>
void Fields(Banner& b, V& v) {
  v("position", b.position);
  v("size", b.size);
  v("fontSize", b.fontSize);
  v("fadeIn", b.fadeIn);
  v("hold", b.hold);
  v("fadeOut", b.fadeOut);
  v("startScale", b.startScale);
  v("grow", b.grow);
}

/// A special mode: the score from which it joins the pool, and its banner.
struct SpecialMode {
  int from = 0;
  std::string banner;
  platform::Color color;
};
template <class V>
void Fields(SpecialMode& m, V& v) {
  v("from", m.from);
  v("banner", m.banner);
  v("color", m.color);
}

/// A saw blade of the normal set on the top or bottom wall.
struct Blade {
  std::string name;
  float x = 0.0f;
  bool top = false;
  bool left = false;  // slides towards +x
};
template <class V>
void Fields(Blade& b, V& v) {
  v("name", b.name);
  v("x", b.x);
  v("top", b.top);
  v("left", b.left);
}

/// The fire set's tint, embers, flicker and turret spots.
struct FireSet {
  platform::Color tint;
  float outerSize = 0.0f;  // the tint's square over the surroundings
  float outerAlpha = 0.0f;
  float innerAlpha = 0.0f;  // the arena's own square
  float innerCorner = 0.0f;
  platform::Color glow;
  float glowRadius = 0.0f;   // of the glow along the bottom wall, per half size
  float embersY = 0.0f;      // the embers' centre
  float embersInset = 0.0f;  // their circle stays this far inside the half size
  Particles embers;
  float flickerLow = 0.0f;      // material alpha at the flicker's low point
  float flickerDepth = 0.0f;    // and how far above it the flicker goes
  platform::Vec2 flickerRates;  // radians per second of its two sines
  float flickerPhase = 0.0f;
  float turretSpot = 0.0f;  // the turrets stand at (-s, s) and (s, -s)
};
template <class V>
void Fields(FireSet& f, V& v) {
  v("tint", f.tint);
  v("outerSize", f.outerSize);
  v("outerAlpha", f.outerAlpha);
  v("innerAlpha", f.innerAlpha);
  v("innerCorner", f.innerCorner);
  v("glow", f.glow);
  v("glowRadius", f.glowRadius);
  v("embersY", f.embersY);
  v("embersInset", f.embersInset);
  v("embers", f.embers);
  v("flickerLow", f.flickerLow);
  v("flickerDepth", f.flickerDepth);
  v("flickerRates", f.flickerRates);
  v("flickerPhase", f.flickerPhase);
  v("turretSpot", f.turretSpot);
}

/// The survival arena's moving walls: two spinning bars on one diagonal and two turning ones on
/// the other, each `diagonal` from the centre on both axes.
struct MovingWalls {
  float spinnerSpeed = 0.0f;  // degrees per second
  float spinnerLength = 0.0f;
  float turnerLength = 0.0f;
  float diagonal = 0.0f;
};
template <class V>
void Fields(MovingWalls& m, V& v) {
  v("spinnerSpeed", m.spinnerSpeed);
  v("spinnerLength", m.spinnerLength);
  v("turnerLength", m.turnerLength);
  v("diagonal", m.diagonal);
}

/// assets/survival/modes.json
struct Modes {
  float spawnInterval = 0.0f;   // real seconds between modes
  float activeInterval = 0.0f;  // game seconds a special mode stays
  float darkIntensity = 1.0f;   // the global light in the dark mode
  float lightFadeTime = 0.0f;   // real seconds it takes to dim or come back
  SpecialMode dark;
  SpecialMode bounce;
  SpecialMode fire;
  Banner banner;
  std::vector<Blade> blades;
  FireSet fireSet;
  MovingWalls movingWalls;
};
template <class V>
void Fields(Modes& m, V& v) {
  v("spawnInterval", m.spawnInterval);
  v("activeInterval", m.activeInterval);
  v("darkIntensity", m.darkIntensity);
  v("lightFadeTime", m.lightFadeTime);
  v("dark", m.dark);
  v("bounce", m.bounce);
  v("fire", m.fire);
  v("banner", m.banner);
  v("blades", m.blades);
  v("fireSet", m.fireSet);
  v("movingWalls", m.movingWalls);
}
const Modes& ModesData();

/// A line's look (LineRenderer).
struct Line {
  float width = 0.0f;
  platform::Color start;
  platform::Color end;
  int order = 0;
};
template <class V>
void Fields(Line& l, V& v) {
  v("width", l.width);
  v("start", l.start);
  v("end", l.end);
  v("order", l.order);
}

/// A ring (ShapeRenderer::Ring): radius, line width, colour.
struct Ring {
  float radius = 0.0f;
  float width = 0.0f;
  platform::Color color;
};
template <class V>
void Fields(Ring& r, V& v) {
  v("radius", r.radius);
  v("width", r.width);
  v("color", r.color);
}

/// The spider's legs: each trails behind the body and wiggles at rest.
struct Legs {
  float spreadFrom = 0.0f;  // degrees above the body's side axis of each side's first leg
  float spreadStep = 0.0f;  // and between two legs of a side
  float rootAt = 0.0f;      // the legs' roots, per body radius from the centre
  Line line;
  int segments = 0;
  float targetDist = 0.0f;
  float smoothSpeed = 0.0f;
  float wiggleSpeed = 0.0f;  // of the first leg; each next one is wiggleStep quicker
  float wiggleStep = 0.0f;
  float wiggleMagnitude = 0.0f;
};
template <class V>
void Fields(Legs& l, V& v) {
  v("spreadFrom", l.spreadFrom);
  v("spreadStep", l.spreadStep);
  v("rootAt", l.rootAt);
  v("line", l.line);
  v("segments", l.segments);
  v("targetDist", l.targetDist);
  v("smoothSpeed", l.smoothSpeed);
  v("wiggleSpeed", l.wiggleSpeed);
  v("wiggleStep", l.wiggleStep);
  v("wiggleMagnitude", l.wiggleMagnitude);
}

/// The aim guide: the line, its arrow head (a polygon) and the ring where it heads.
struct Guide {
  Line line;
  std::vector<platform::Vec2> arrow;
  platform::Color arrowColor;
  int arrowOrder = 0;
  Ring ring;
};
template <class V>
void Fields(Guide& g, V& v) {
  v("line", g.line);
  v("arrow", g.arrow);
  v("arrowColor", g.arrowColor);
  v("arrowOrder", g.arrowOrder);
  v("ring", g.ring);
}

/// The slice's shield bubble (in the spider's own units).
struct Shield {
  int order = 0;
  float glow = 0.0f;
  platform::Color glowColor;
  Ring outer;
  Ring inner;
};
template <class V>
void Fields(Shield& s, V& v) {
  v("order", s.order);
  v("glow", s.glow);
  v("glowColor", s.glowColor);
  v("outer", s.outer);
  v("inner", s.inner);
}

/// The light the spider carries.
struct PointLight {
  platform::Color color;
  float intensity = 0.0f;
  float inner = 0.0f;
  float outer = 0.0f;
};
template <class V>
void Fields(PointLight& l, V& v) {
  v("color", l.color);
  v("intensity", l.intensity);
  v("inner", l.inner);
  v("outer", l.outer);
}

/// The spark on the web's tip.
struct WebTip {
  int order = 0;
  float glow = 0.0f;
  platform::Color glowColor;
  float core = 0.0f;
  platform::Color coreColor;
  Particles trail;
};
template <class V>
void Fields(WebTip& w, V& v) {
  v("order", w.order);
  v("glow", w.glow);
  v("glowColor", w.glowColor);
  v("core", w.core);
  v("coreColor", w.coreColor);
  v("trail", w.trail);
}

/// The screen's cool tint with darker edges while the world is slowed (canvas pixels), and the
/// clips of its states ("Hidden", "FadeIn", "Shown", "FadeOut"; real time).
struct SlowMotionOverlay {
  platform::Color tint;
  platform::Color edgeTint;
  float edge = 0.0f;  // the top and bottom bands' height; the sides are half as wide
  std::map<std::string, clip_data::Clip> clips;
};
template <class V>
void Fields(SlowMotionOverlay& o, V& v) {
  v("tint", o.tint);
  v("edgeTint", o.edgeTint);
  v("edge", o.edge);
  v("clips", o.clips);
}

/// assets/survival/spider.json: the spider's flight, aim and looks.
struct Spider {
  float flightTime = 0.0f;        // every flight takes this long, whatever its length
  float bounceFlightTime = 0.0f;  // a flight off a bouncing wall
  float webTipTime = 0.0f;        // the web's tip to the wall
  float webTipFastTime = 0.0f;
  float slowMotion = 1.0f;        // time scale while aiming during a flight
  float resumeSlowMotion = 0.0f;  // real seconds of slow motion after a resume or a continue
  float spinWhileAiming = 0.0f;   // degrees per second
  // A drag shorter than this (canvas pixels) is a tap: it fires nothing and shows no guide. 36 px
  // is about 3 mm on a phone: above a resting finger's jitter, below any drag meant as an aim.
  float aimDeadZone = 0.0f;
  float aimLift = 0.0f;           // the drawing's rise while aiming (the spider's own units)
  float flyInLift = 0.0f;         // and during the fly-in
  platform::Vec2 entry;           // where the run's fly-in starts
  float cameraFollow = 0.0f;      // how far the close view leans toward the spider
  float deathBeatSeconds = 0.0f;  // game seconds a death shows (burst, shake, thud) before the offer
  float scale = 1.0f;             // world units per spider unit
  float bodyRadius = 0.0f;        // spider units
  float collider = 0.0f;          // per body radius
  int bodyOrder = 0;
  PointLight light;
  Legs legs;
  Line web;
  platform::Color enclosure;
  int enclosureOrder = 0;
  WebTip webTip;
  Guide guide;
  Shield shield;
  Particles aura;         // the shimmer around the spider beside the level selector
  clip_data::Clip shake;  // the camera rig's jolt at a death ("CMCameras_Shake")
  SlowMotionOverlay slowMotionOverlay;
};
template <class V>
void Fields(Spider& s, V& v) {
  v("flightTime", s.flightTime);
  v("bounceFlightTime", s.bounceFlightTime);
  v("webTipTime", s.webTipTime);
  v("webTipFastTime", s.webTipFastTime);
  v("slowMotion", s.slowMotion);
  v("resumeSlowMotion", s.resumeSlowMotion);
  v("spinWhileAiming", s.spinWhileAiming);
  v("aimDeadZone", s.aimDeadZone);
  v("aimLift", s.aimLift);
  v("flyInLift", s.flyInLift);
  v("entry", s.entry);
  v("cameraFollow", s.cameraFollow);
  v("deathBeatSeconds", s.deathBeatSeconds);
  v("scale", s.scale);
  v("bodyRadius", s.bodyRadius);
  v("collider", s.collider);
  v("bodyOrder", s.bodyOrder);
  v("light", s.light);
  v("legs", s.legs);
  v("web", s.web);
  v("enclosure", s.enclosure);
  v("enclosureOrder", s.enclosureOrder);
  v("webTip", s.webTip);
  v("guide", s.guide);
  v("shield", s.shield);
  v("aura", s.aura);
  v("shake", s.shake);
  v("slowMotionOverlay", s.slowMotionOverlay);
}
const Spider& SpiderData();

/// assets/survival/lasers.json: when lasers come, how long they stay, how they look.
struct Lasers {
  int from = 0;               // the score from which lasers come
  float interval = 0.0f;      // seconds between cycles
  platform::Vec2 onTime;      // seconds a laser stays on, drawn from [x, y]
  float warningTime = 0.0f;   // seconds the warning shows
  float growTime = 0.0f;      // seconds the beam takes to cross
  float warningWidth = 0.0f;  // world units: thin next to the beam, clear on the floor
  float beamWidth = 0.0f;
  float glowWidth = 0.0f;     // per beam width
  float anchorSpread = 0.0f;  // the anchors' distance from the middle of each face
  platform::Color warning;
  platform::Color glow;
  platform::Color core;
};
template <class V>
void Fields(Lasers& l, V& v) {
  v("from", l.from);
  v("interval", l.interval);
  v("onTime", l.onTime);
  v("warningTime", l.warningTime);
  v("growTime", l.growTime);
  v("warningWidth", l.warningWidth);
  v("beamWidth", l.beamWidth);
  v("glowWidth", l.glowWidth);
  v("anchorSpread", l.anchorSpread);
  v("warning", l.warning);
  v("glow", l.glow);
  v("core", l.core);
}
const Lasers& LasersData();

/// The ring a collected pick-up leaves: it opens to `growth` and fades over `seconds`.
struct DissolveRing {
  int order = 0;
  float width = 0.0f;
  float growth = 1.0f;
  float seconds = 0.0f;
};
template <class V>
void Fields(DissolveRing& r, V& v) {
  v("order", r.order);
  v("width", r.width);
  v("growth", r.growth);
  v("seconds", r.seconds);
}

/// The slice pick-up: its trigger reaches `margin` past the ring; its drawing rests at
/// `restScale` and moves by the clips of its states ("Hidden", "SlicePowerUpHoopFadeIn",
/// "Shown", "SlicePowerUpHoopFadeOut").
struct PickUpMotion {
  float margin = 0.0f;
  float restScale = 1.0f;
  std::map<std::string, clip_data::Clip> clips;
};
template <class V>
void Fields(PickUpMotion& p, V& v) {
  v("margin", p.margin);
  v("restScale", p.restScale);
  v("clips", p.clips);
}

/// One state of the gold walls: how long, whether it loops, and the keys of the walls' switch
/// ("active", none: left as it is) and of every side's alpha.
struct WallState {
  float length = 0.0f;
  bool loop = false;
  std::vector<platform::Vec2> active;
  std::vector<platform::Vec2> alpha;
};
template <class V>
void Fields(WallState& w, V& v) {
  v("length", w.length);
  v("loop", w.loop);
  v("active", w.active);
  v("alpha", w.alpha);
}

/// The gold walls over the arena's sides: slashes along each face (from `slashInset` inside each
/// end, every `slashStep`, each rising from `slashLow` to `slashHigh` out from the face over
/// twice `slashHalfWidth`), and the states "FadeIn", "Shown", "FadeOut", "Hidden".
struct PowerUpWalls {
  int order = 0;
  float slashInset = 0.0f;
  float slashStep = 1.0f;
  float slashHalfWidth = 0.0f;
  float slashLow = 0.0f;
  float slashHigh = 0.0f;
  float slashWidth = 0.0f;
  std::map<std::string, WallState> states;
};
template <class V>
void Fields(PowerUpWalls& w, V& v) {
  v("order", w.order);
  v("slashInset", w.slashInset);
  v("slashStep", w.slashStep);
  v("slashHalfWidth", w.slashHalfWidth);
  v("slashLow", w.slashLow);
  v("slashHigh", w.slashHigh);
  v("slashWidth", w.slashWidth);
  v("states", w.states);
}

/// assets/survival/powerups.json: the slice pick-up's timing.
struct PowerUps {
  float shieldSeconds = 0.0f;  // real seconds the slice lasts
  float doublePress = 0.0f;    // game seconds between the two presses of a double press
  platform::Vec2 checkPause;   // game seconds between two hoop checks, drawn from [x, y]
  float wallLead = 0.0f;       // the gold walls' faces stand this far in front of the plain ones
  float hoopRadius = 0.0f;
  Particles dissolve;  // a collected pick-up's sparks, on its ring (the radius is the hoop's)
  DissolveRing dissolveRing;
  PickUpMotion pickUp;
  PowerUpWalls walls;
};
template <class V>
void Fields(PowerUps& p, V& v) {
  v("shieldSeconds", p.shieldSeconds);
  v("doublePress", p.doublePress);
  v("checkPause", p.checkPause);
  v("wallLead", p.wallLead);
  v("hoopRadius", p.hoopRadius);
  v("dissolve", p.dissolve);
  v("dissolveRing", p.dissolveRing);
  v("pickUp", p.pickUp);
  v("walls", p.walls);
}
const PowerUps& PowerUpsData();

/// A hoop's place in the arena and whether it pays diamonds.
struct HoopPlace {
  platform::Vec2 at;
  bool diamonds = false;
};
template <class V>
void Fields(HoopPlace& h, V& v) {
  v("at", h.at);
  v("diamonds", h.diamonds);
}

/// assets/survival/hoops.json: the five hoops, their size, the burst and the rising score.
struct Hoops {
  std::vector<HoopPlace> places;  // in the order they come
  float ringRadius = 0.0f;
  float triggerRadius = 0.0f;
  Particles burst;              // on the ring (its radius is the ring's)
  float popupSize = 0.0f;       // world units
  float popupRise = 0.0f;       // world units
  float popupHalfWidth = 0.0f;  // half a "+N"'s width, world units (it keeps clear of the practice hint)
  float popupSeconds = 0.0f;    // real seconds
  int popupOrder = 0;
  clip_data::Clip counterPop;  // the score label's pop at every change (real time)
};
template <class V>
void Fields(Hoops& h, V& v) {
  v("places", h.places);
  v("ringRadius", h.ringRadius);
  v("triggerRadius", h.triggerRadius);
  v("burst", h.burst);
  v("popupSize", h.popupSize);
  v("popupRise", h.popupRise);
  v("popupHalfWidth", h.popupHalfWidth);
  v("popupSeconds", h.popupSeconds);
  v("popupOrder", h.popupOrder);
  v("counterPop", h.counterPop);
}
const Hoops& HoopsData();

/// assets/survival/effects.json: the particle effects that are templates of their own.
struct Effects {
  Particles webShoot;          // "PSWebShoot": silk sparks at every shot
  Particles playerDead;        // "PSPlayerDead": the spider bursting (it removes the object)
  Particles playerDeadSparks;  // and the quicker sparks with it
  Particles signalPress;       // the sparks of a press of the slow-motion signal
};
template <class V>
void Fields(Effects& e, V& v) {
  v("webShoot", e.webShoot);
  v("playerDead", e.playerDead);
  v("playerDeadSparks", e.playerDeadSparks);
  v("signalPress", e.signalPress);
}
const Effects& EffectsData();

/// Spawn positions' half extent: the arena's inner face less the waves' inset (both axes).
float SpawnHalfExtent();

}  // namespace game::survival_data
