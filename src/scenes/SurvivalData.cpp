/*
 * Turns the survival run's JSON files into structs and hands them out as const references. Each
 * accessor keeps its data in a function-local static, so the file is loaded at the first call and
 * later calls return the same object. Every load gets the shared palette context. Apply then
 * carries a loaded particle description over to a live system.
 */
#include "scenes/SurvivalData.h"

#include "scenes/Arena.h"
#include "scenes/Palette.h"

namespace game::survival_data {

const content::ColorNames& PaletteNames() { return palette::Colors(); }

const content::Context& PaletteContext() {
  // Built from the table's address, so the table must outlive this static.
  static const content::Context ctx{&PaletteNames()};
  return ctx;
}

namespace {
// Needs static storage, since Names returns a span over it.
constexpr content::EnumName<ParticleShape> kShapeNames[] = {
    {"circle", ParticleShape::Circle}, {"glow", ParticleShape::Glow}, {"spark", ParticleShape::Spark}};
}  // namespace

// The unnamed argument only selects this overload by its type.
std::span<const content::EnumName<ParticleShape>> Names(ParticleShape) { return kShapeNames; }

void Apply(const Particles& p, platform::ParticleSystem& ps) {
  using Shape = platform::ParticleSystem::ParticleShape;
  ps.loop = p.loop;
  ps.duration = p.duration;
  ps.rateOverTime = p.rate;
  ps.maxParticles = p.maxParticles;
  // Appends to the system's list, so a second Apply with burst 20 leaves two entries of 20 at time
  // 0. A burst of zero or less adds none.
  if (p.burst > 0) ps.bursts.push_back({0.0f, p.burst});
  ps.startLifetime = {p.lifetime.x, p.lifetime.y};
  ps.startSpeed = {p.speed.x, p.speed.y};
  ps.startSize = {p.size.x, p.size.y};
  ps.gravity = p.gravity;
  ps.drag = p.drag;
  ps.shapeRadius = p.radius;
  ps.emitFromEdge = p.fromEdge;
  // A shape not tested here falls through to Circle, so a new enumerator needs its own case as
  // well as a name in kShapeNames.
  ps.particleShape = p.shape == ParticleShape::Glow    ? Shape::Glow
                     : p.shape == ParticleShape::Spark ? Shape::Spark
                                                       : Shape::Circle;
  ps.blendMode = p.additive ? platform::BlendMode::Additive : platform::BlendMode::Alpha;
  ps.destroyWhenDone = p.destroyWhenDone;
  ps.startColor = p.color;
  ps.startColorAlt = p.colorAlt;
  ps.endColor = p.endColor;
  ps.endSize = p.endSize;
  ps.sortingOrder = p.order;
  ps.scaleWithTransform = p.scaleWithTransform;
}

const Enemies& EnemiesData() {
  static const Enemies data = content::Load<Enemies>("survival/enemies.json", PaletteContext());
  return data;
}

const Waves& WavesData() {
  static const Waves data = content::Load<Waves>("survival/waves.json", PaletteContext());
  return data;
}

const Modes& ModesData() {
  static const Modes data = content::Load<Modes>("survival/modes.json", PaletteContext());
  return data;
}

const Spider& SpiderData() {
  static const Spider data = content::Load<Spider>("survival/spider.json", PaletteContext());
  return data;
}

const Lasers& LasersData() {
  static const Lasers data = content::Load<Lasers>("survival/lasers.json", PaletteContext());
  return data;
}

const PowerUps& PowerUpsData() {
  static const PowerUps data = content::Load<PowerUps>("survival/powerups.json", PaletteContext());
  return data;
}

const Hoops& HoopsData() {
  static const Hoops data = content::Load<Hoops>("survival/hoops.json", PaletteContext());
  return data;
}

const Effects& EffectsData() {
  static const Effects data = content::Load<Effects>("survival/effects.json", PaletteContext());
  return data;
}

float SpawnHalfExtent() {
  // Half the wall thickness leads from the wall's middle to its inner face: half size 10,
  // thickness 1 and inset 0.5 would give 9. Computed once, and the first call may load waves.json.
  static const float extent = arena_layout::kHalfSize - arena_layout::kWallThickness * 0.5f - WavesData().inset;
  return extent;
}

}  // namespace game::survival_data
