/*
 * Emits, moves and draws particles kept by value in one list. Update passes the frame time to
 * Simulate, which fires bursts, emits at the steady rate, then ages and moves the particles; Draw
 * works out fading and size from each one's age. Random values come from a generator seeded at its
 * first use. Emission stops on its own at the end of a cycle that does not loop, while live
 * particles run out their time.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {

uint64_t Mix(uint64_t z) {  // splitmix64 finaliser
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

uint32_t ParticleSystem::NextU32() {
  if (!seeded_) {
    uint64_t seed = randomSeed;
    if (seed == 0 && gameObject()) {
      uint64_t index = 0;
      for (const auto& c : gameObject()->components()) {
        if (c.get() == this) break;
        ++index;
      }
      // The component's index is mixed in so that two systems on one object get different
      // sequences.
      seed = Mix(gameObject()->sequence() * 64 + index);
    }
    rngState_ = Mix(seed + 1);
    seeded_ = true;
  }
  // PCG32 (XSH RR), one stream per system.
  uint64_t old = rngState_;
  rngState_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  auto x = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (x >> rot) | (x << ((-rot) & 31u));
}

// The top 24 bits divided by 2^24 - 1, so both 0 and 1 can come out.
float ParticleSystem::Value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = emitting_ = everPlayed_ = true;
  cycleTime_ = 0.0f;
  rateAccumulator_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const Transform* t = transform();
  Vec2 origin = t ? t->position() : Vec2{};
  float base = t ? t->rotation() : 0.0f;
  float a = Finite(arc, 360.0f);
  float angle = (base + (Value() - 0.5f) * a) * kDeg2Rad;
  Vec2 dir{std::cos(angle), std::sin(angle)};
  float r = std::max(Finite(shapeRadius, 0.0f), 0.0f);
  float dist = emitFromEdge ? r : r * std::sqrt(Value());  // sqrt: uniform over the disc
  float k = scaleWithTransform && t ? Finite(std::fabs(t->localScale.x), 1.0f) : 1.0f;
  Particle p;
  p.position = origin + dir * (dist * k);
  p.velocity = dir * (Finite(Range(startSpeed), 0.0f) * k);
  // The floor keeps the age / lifetime division in Draw away from zero.
  p.lifetime = std::max(Finite(Range(startLifetime), 0.0f), 1e-3f);
  p.size = std::max(Finite(Range(startSize), 0.0f), 0.0f) * k;
  p.color = Color::Lerp(startColor, startColorAlt, Value());
  particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
  // The start counts and the end does not, so a burst on the border of two steps fires once.
  for (const Burst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float seconds) {
  float dt = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  if (emitting_ && dt > 0.0f) {
    float d = std::isfinite(duration) && duration > 1e-3f ? duration : 1e-3f;
    float t0 = cycleTime_, t1 = cycleTime_ + dt;
    float emitTime = dt;
    EmitBursts(t0, std::min(t1, d));
    if (t1 >= d) {
      if (loop) {
        // At most one wrap per frame: a long frame does not replay whole cycles.
        t1 = std::fmod(t1 - d, d);
        EmitBursts(0.0f, t1);
      } else {
        emitting_ = false;
        emitTime = d - t0;
      }
    }
    cycleTime_ = t1;
    float rate = Finite(rateOverTime, 0.0f);
    if (rate > 0.0f) {
      rateAccumulator_ += rate * emitTime;
      int n = static_cast<int>(rateAccumulator_);
      // The fraction is carried over: 10 per second over 0.25 s gives 2.5, so 2 are emitted and
      // 0.5 waits for the next step.
      rateAccumulator_ -= static_cast<float>(n);
      Emit(n);
    }
  }
  if (dt > 0.0f) {
    // The clamp lets a large drag or a long step stop a particle but never reverse it.
    float keep = std::clamp(1.0f - Finite(drag, 0.0f) * dt, 0.0f, 1.0f);
    Vec2 g = IsFinite(gravity) ? gravity : Vec2{};
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
      Particle p = particles_[i];
      p.age += dt;
      if (p.age >= p.lifetime) continue;
      p.velocity = (p.velocity + g * dt) * keep;
      p.position += p.velocity * dt;
      // Survivors move down over the dead ones, which keeps their drawing order.
      particles_[out++] = p;
    }
    particles_.resize(out);
  }
  // Also reached with a zero step. `everPlayed_` keeps a system that has not been started yet from
  // destroying its object.
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    if (destroyWhenDone && everPlayed_ && gameObject() && !gameObject()->markedForRemoval())
      GameObject::Destroy(gameObject());
  }
}

void ParticleSystem::Update() {
  const Clock& c = world().clock();
  Simulate(useUnscaledTime ? c.unscaledDeltaTime : c.deltaTime);
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty() || !(color.a > 0.0f)) return;
  ctx.blend = blendMode;
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    Color c = p.color * Color::Lerp(Color::White(), endColor, t) * color;
    if (!(c.a > 0.0f)) continue;
    float radius = 0.5f * p.size * Lerp(1.0f, endSize, t);
    if (!(radius > 0.0f)) continue;
    switch (particleShape) {
      case ParticleShape::Circle:
        ctx.FillCircle(p.position, radius, c);
        break;
      case ParticleShape::Glow:
        ctx.Glow(p.position, radius, c);
        break;
      case ParticleShape::Spark: {
        float speed = p.velocity.Length();
        float len = std::max(2.0f * radius, speed * sparkStretch);
        Vec2 dir = speed > 1e-6f ? p.velocity / speed : Vec2{1, 0};
        // The streak trails behind the particle and is at least as long as it is wide, so a
        // particle at rest still shows.
        spark_.assign({p.position - dir * len, p.position});
        ctx.Stroke(spark_, 2.0f * radius, c, false);
        break;
      }
    }
  }
  ctx.blend = BlendMode::Alpha;
}

}  // namespace platform
