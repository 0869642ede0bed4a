// Particles: deterministic, private randomness, bursts and rate, caps, time modes, forces.
#include "RenderFixture.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"

namespace rendertest {
namespace {

// Gives 30 particles a second plus a burst of 5 at time 0. Tests override these fields on the
// returned system before the first step.
ParticleSystem* MakeSystem(const char* name, Vec2 at) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  return o->AddComponent<ParticleSystem>([](ParticleSystem& ps) {
    ps.rateOverTime = 30.0f;
    ps.bursts = {{0.0f, 5}};
    ps.startSpeed = {1.0f, 3.0f};
    ps.startLifetime = {0.5f, 1.5f};
    ps.shapeRadius = 0.5f;
  });
}

// Each call builds its own World with the same names, places and settings, so two calls can differ
// only through state that outlives a world.
std::vector<std::vector<float>> RunAndRecord(int frames) {
  World w;
  auto* a = MakeSystem("a", {0, 0});
  auto* b = MakeSystem("b", {1, 0});
  for (int i = 0; i < frames; ++i) w.Step(1.0f / 60);
  std::vector<std::vector<float>> out;
  for (auto* ps : {a, b}) {
    std::vector<float> v;
    // Four floats a particle, x first; the loop that shifts positions in the next test relies on
    // this stride.
    for (const auto& p : ps->particles()) v.insert(v.end(), {p.position.x, p.position.y, p.size, p.lifetime});
    out.push_back(v);
  }
  return out;
}

TEST(ParticleSystemRuns, RepeatExactlyAndLeaveTheSharedRandomSourceAlone) {
  Random::InitState(42);
  // Takes the first number after seeding, then seeds again: if the run below drew anything from
  // the shared source, the next number would no longer be this one.
  uint32_t expected = Random::NextU32();
  Random::InitState(42);
  auto first = RunAndRecord(40);
  EXPECT_EQ(Random::NextU32(), expected);  // particles drew nothing from the shared source
  auto second = RunAndRecord(40);
  EXPECT_EQ(first, second);
  // Two empty recordings would also compare equal, so make sure there was something to compare.
  ASSERT_FALSE(first[0].empty());
  // Two systems do not share one sequence (offset by their positions, they would match).
  std::vector<float> shifted = first[1];
  // System b stands one unit to the right of a; taking 1 off each x leaves only the differences
  // that come from the random sequences.
  for (size_t i = 0; i < shifted.size(); i += 4) shifted[i] -= 1.0f;
  EXPECT_NE(first[0], shifted);
}

TEST(ParticleSystemRuns, BurstsRateAndTheCap) {
  World w;
  auto* ps = MakeSystem("ps", {});
  ps->rateOverTime = 60.0f;
  ps->bursts = {{0.0f, 20}, {0.5f, 7}};
  ps->startLifetime = {10, 10};
  w.Step(1.0f / 60);                   // the first frame runs Start, then Update
  EXPECT_EQ(ps->particleCount(), 21);  // burst + one frame of rate
  for (int i = 0; i < 29; ++i) w.Step(1.0f / 60);
  // Thirty frames make half a second: the burst of 20, 30 from the rate, and the 7 due at 0.5 s.
  // With lifetimes of 10 s none has died.
  EXPECT_EQ(ps->particleCount(), 20 + 30 + 7);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  w.Step(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 57);  // stopped: no new ones, old ones live on
  ps->maxParticles = 60;
  // Only 3 of the 100 fit, since 57 are alive and the cap is 60.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 60);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystemRuns, OneShotEndsAndCanRemoveItsObject) {
  World w;
  auto* ps = MakeSystem("pop", {});
  ps->loop = false;
  ps->duration = 0.2f;
  ps->rateOverTime = 0.0f;
  ps->startLifetime = {0.3f, 0.3f};
  ps->destroyWhenDone = true;
  // The reference turns false once the object is destroyed. After that ps dangles, so the loop
  // below tests obj and leaves ps alone.
  Ref<GameObject> obj = ps->gameObject();
  w.Step(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->isPlaying());
  // The burst lives 0.3 s and the system runs 0.2 s; 40 frames, about 0.67 s, leave ample time for
  // both to end.
  for (int i = 0; i < 40 && obj; ++i) w.Step(1.0f / 60);
  EXPECT_FALSE(obj);
}

TEST(ParticleSystemRuns, ScaledOrUnscaledTime) {
  World w;
  auto* scaled = MakeSystem("scaled", {});
  auto* unscaled = MakeSystem("unscaled", {});
  unscaled->useUnscaledTime = true;
  w.SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) w.Step(1.0f / 60);
  EXPECT_EQ(scaled->particleCount(), 0);
  // Ten frames are 0.17 s, so the rate of 30 a second adds to the burst of 5 although the world's
  // time stands still.
  EXPECT_GT(unscaled->particleCount(), 5);
  EXPECT_GT(unscaled->particles()[0].age, 0.1f);
}

TEST(ParticleSystemRuns, GravityDragAndArc) {
  World w;
  GameObject* o = GameObject::Create("jet");
  o->transform().SetPosition({0, 5});
  o->transform().SetRotation(90.0f);
  auto* ps = o->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    // With no automatic start, Emit and Simulate alone drive the system, and the world is never
    // stepped.
    p.playOnAwake = false;
    p.arc = 0.0f;
    p.startSpeed = {2, 2};
    p.startLifetime = {5, 5};
    p.gravity = {0, -10};
  });
  ps->Emit(1);
  EXPECT_NEAR(ps->particles()[0].velocity.x, 0.0f, 1e-5);
  EXPECT_NEAR(ps->particles()[0].velocity.y, 2.0f, 1e-5);  // straight along the object's x axis, turned up
  for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);
  // Half a second at -10 takes 5 off the starting speed of 2.
  EXPECT_NEAR(ps->particles()[0].velocity.y, 2.0f - 5.0f, 1e-3);
  // Without gravity the particle would be at 5 + 2 * 0.5 = 6; gravity pulls it down by roughly
  // 1.25, so it must be more than 1 lower.
  EXPECT_LT(ps->particles()[0].position.y, 5.0f + 2.0f * 0.5f - 1.0f);

  ps->Clear();
  ps->gravity = {};
  ps->drag = 1.0f;
  ps->Emit(1);
  for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
  float speed = ps->particles()[0].velocity.Length();
  EXPECT_LT(speed, 2.0f * 0.4f);
  EXPECT_GT(speed, 2.0f * 0.3f);  // about e^-1 of it
  // A time step that is not a number must not spread into the positions.
  ps->Simulate(std::nanf(""));
  EXPECT_TRUE(IsFinite(ps->particles()[0].position));
}

using ParticleDrawing = RenderFixture;

TEST_F(ParticleDrawing, ParticlesAreDrawnAndFadeOverTheirLife) {
  auto* ps = GameObject::Create("ps")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.startSpeed = {0, 0};
    p.startSize = {1, 1};
    p.startLifetime = {1, 1};
    p.startColor = p.startColorAlt = Color(1, 0, 0, 1);
  });
  ps->Emit(1);
  Render();
  EXPECT_EQ(WorldPixel({0, 0}), (Rgba{255, 0, 0, 255}));
  // Half of the one-second life has passed, so the red is down to about half of 255.
  ps->Simulate(0.5f);
  Render();
  EXPECT_NEAR(WorldPixel({0, 0}).r, 128, 2);
}

}  // namespace
}  // namespace rendertest
