#pragma once
// Particles: bursts and continuous emission from a circle around the object, simulated in world
// space (emitted particles do not follow the object), in scaled time unless `useUnscaledTime`.
// Randomness comes from the system's own generator, seeded from its object's creation order (or
// `randomSeed`), so effects never disturb the game's shared random sequence and a run repeats
// exactly. Unlit by default (sparks shine in the dark).
#include <cstdint>
#include <vector>

#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"

namespace platform {

struct FloatRange {
  float min = 1.0f;
  float max = 1.0f;
};

class ParticleSystem : public Drawable, public Tintable {
 public:
  enum class ParticleShape { Circle, Glow, Spark };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle, in [0, duration)
    int count = 10;
  };
  struct Particle {
    Vec2 position, velocity;
    float age = 0.0f, lifetime = 1.0f, size = 0.1f;
    Color color;
  };

  ParticleSystem() { lit = false; }

  /// Seconds of one emission cycle; a looping system repeats it (bursts fire again each cycle).
  float duration = 1.0f;
  bool loop = true;
  /// Starts playing when the object is first activated.
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  /// Particles beyond this are not emitted.
  int maxParticles = 256;
  /// Particles per second while emitting.
  float rateOverTime = 10.0f;
  std::vector<Burst> bursts;

  /// Each particle draws its lifetime (s), speed (units/s) and diameter (units) from these.
  FloatRange startLifetime{1.0f, 1.0f};
  FloatRange startSpeed{1.0f, 2.0f};
  FloatRange startSize{0.1f, 0.2f};
  /// Each particle's colour is a random mix of these two...
  Color startColor = Color::White();
  Color startColorAlt = Color::White();
  /// ...multiplied over its life from white to this (the default fades alpha to 0).
  Color endColor{1, 1, 1, 0};
  /// Diameter factor reached at the end of life.
  float endSize = 1.0f;
  /// World units / s^2, and the fraction of speed lost per second.
  Vec2 gravity{0, 0};
  float drag = 0.0f;

  /// Emission circle around the object (world units): from anywhere inside, or its edge.
  float shapeRadius = 0.0f;
  bool emitFromEdge = false;
  /// When true, new particles take the object's own local scale (x): their size, speed and the
  /// emission circle are multiplied by it, so an effect on a scaled object keeps its proportions.
  bool scaleWithTransform = false;
  /// Directions fly outward within this arc (degrees) centred on the object's x axis.
  float arc = 360.0f;

  ParticleShape particleShape = ParticleShape::Circle;
  BlendMode blendMode = BlendMode::Alpha;
  /// Sparks stretch along their velocity by this many seconds of travel.
  float sparkStretch = 0.08f;
  /// Material colour: multiplies every particle.
  Color color = Color::White();
  /// 0: seeded from the object's creation order.
  uint64_t randomSeed = 0;
  /// Remove the object once it has played, stopped emitting and every particle is gone.
  bool destroyWhenDone = false;

  /// Start (or restart) the emission cycle; particles alive stay.
  void Play();
  /// Stop emitting (particles alive finish their lives); with `clear` they go at once.
  void Stop(bool clear = false);
  /// Remove every particle.
  void Clear() { particles_.clear(); }
  /// Emit `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Advance emission and particles by `seconds` (Update calls it with the frame's delta).
  void Simulate(float seconds);

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  /// Creation hook: plays when playOnAwake.
  void Awake() override;
  /// Per-frame hook: Simulate(deltaTime), or the unscaled delta with useUnscaledTime.
  void Update() override;
  /// Step 13: draws every particle.
  void Draw(DrawContext& ctx) override;

 private:
  uint32_t NextU32();
  float Value();
  float Range(FloatRange r) { return r.min + (r.max - r.min) * Value(); }
  void EmitOne();
  void EmitBursts(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool everPlayed_ = false;
  float cycleTime_ = 0.0f;
  float rateAccumulator_ = 0.0f;
  bool seeded_ = false;
  uint64_t rngState_ = 0;
  std::vector<Vec2> spark_;
};

}  // namespace platform
