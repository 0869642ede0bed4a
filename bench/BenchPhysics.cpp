// The collision step and the ray cast as the number of colliders grows, each next to its
// Box2D twin: the same shapes at the same places in a b2World, so that the ratio is measured in
// one run. A twin's name differs from ours only by "box2d" in place of "silkloop".
//
// The arena grows with the count (about one collider per 9 square units), so the number of
// touching pairs per collider stays about the same and a linear cost shows as a ~100x cost
// from 50 to 5000 colliders.
//  - BM_StaticStep: every collider static, one trigger circle sweeping through them (the
//    game's walls and a spider). Box2D: static bodies, one dynamic sensor moved by SetTransform.
//  - BM_MovingStep: every circle and box moves a little at each step. Box2D: dynamic sensor
//    bodies moved by SetTransform (neither side has a collision response).
//  - BM_Raycast: the closest hit of a ray through the static world. Box2D: b2World::RayCast
//    with a callback that keeps the closest fraction.
// Shapes: circles and boxes, and four concave 40-point star triggers like web enclosures
// (Box2D: a chain loop, its only concave shape).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;

struct Spec {
  enum Kind { Circle, Box, Star } kind;
  Vec2 position;
  float degrees;
  Vec2 size;  // circle: (radius, 0); box: full size
};

// The shapes of an arena of `count` circles and boxes plus four stars.
struct Layout {
  float half = 0.0f;
  std::vector<Spec> specs;
  std::vector<Vec2> velocity;  // per circle or box
  std::vector<Vec2> star;

  explicit Layout(int count) {
    Random::InitState(1234);
    half = std::sqrt(static_cast<float>(count)) * 1.5f;
    for (int i = 0; i < count; ++i) {
      Spec s{i % 2 == 0 ? Spec::Circle : Spec::Box,
             {Random::Range(-half, half), Random::Range(-half, half)},
             Random::Range(0.0f, 360.0f),
             {}};
      s.size = s.kind == Spec::Circle ? Vec2{Random::Range(0.3f, 0.8f), 0.0f}
                                      : Vec2{Random::Range(0.5f, 1.5f), Random::Range(0.5f, 1.5f)};
      specs.push_back(s);
      velocity.push_back(Vec2::Rotate({0.05f, 0.0f}, Random::Range(0.0f, 360.0f)));
    }
    for (int p = 0; p < 40; ++p)
      star.push_back(Vec2::Rotate({p % 2 == 0 ? 4.0f : 2.0f, 0.0f}, 9.0f * static_cast<float>(p)));
    for (int k = 0; k < 4; ++k)
      specs.push_back({Spec::Star, {Random::Range(-half, half) * 0.8f, Random::Range(-half, half) * 0.8f}, 0.0f, {}});
  }

  /// Moves position `p` of mover `i` a step, turning back at the arena's edge.
  void Advance(size_t i, Vec2& p) {
    p += velocity[i];
    if (std::fabs(p.x) > half) velocity[i].x = -velocity[i].x;
    if (std::fabs(p.y) > half) velocity[i].y = -velocity[i].y;
  }
  /// Where the sweeping trigger is at step `t`: a loop through most of the arena.
  Vec2 Sweep(int t) const {
    float a = 0.01f * static_cast<float>(t);
    return {0.8f * half * std::cos(a), 0.8f * half * std::sin(1.3f * a)};
  }
};

struct Ours {
  World world;
  std::vector<Transform*> movers;
  Transform* sweeper = nullptr;

  Ours(const Layout& layout, bool isStatic, bool withSweeper) {
    for (const Spec& s : layout.specs) {
      GameObject* o = GameObject::Create("c");
      o->transform().localPosition = s.position;
      o->transform().localRotation = s.degrees;
      Collider2D* c = nullptr;
      switch (s.kind) {
        case Spec::Circle:
          c = o->AddComponent<CircleCollider2D>([&](CircleCollider2D& k) { k.radius = s.size.x; });
          break;
        case Spec::Box:
          c = o->AddComponent<BoxCollider2D>([&](BoxCollider2D& k) { k.size = s.size; });
          break;
        case Spec::Star:
          c = o->AddComponent<PolygonCollider2D>([&](PolygonCollider2D& k) {
            k.isTrigger = true;
            k.SetPath(0, layout.star);
          });
          break;
      }
      c->isStatic = isStatic;
      if (s.kind != Spec::Star) movers.push_back(&o->transform());
    }
    if (withSweeper) {
      GameObject* o = GameObject::Create("sweeper");
      o->AddComponent<CircleCollider2D>([](CircleCollider2D& k) {
        k.radius = 1.0f;
        k.isTrigger = true;
      });
      sweeper = &o->transform();
    }
    world.physics().Step();  // indexes the static ones
  }
};

// Counts contacts as they begin and end, as a game's listener would.
struct Listener : b2ContactListener {
  int touching = 0;
  void BeginContact(b2Contact*) override { ++touching; }
  void EndContact(b2Contact*) override { --touching; }
};

struct Twin {
  b2World world{b2Vec2(0.0f, 0.0f)};
  Listener listener;
  std::vector<b2Body*> movers;
  b2Body* sweeper = nullptr;

  Twin(const Layout& layout, bool isStatic, bool withSweeper) {
    world.SetContactListener(&listener);
    std::vector<b2Vec2> star;
    for (Vec2 v : layout.star) star.emplace_back(v.x, v.y);
    for (const Spec& s : layout.specs) {
      b2BodyDef def;
      def.type = isStatic || s.kind == Spec::Star ? b2_staticBody : b2_dynamicBody;
      def.position.Set(s.position.x, s.position.y);
      def.angle = s.degrees * kDeg2Rad;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fixture;
      fixture.isSensor = true;
      b2CircleShape circle;
      b2PolygonShape box;
      b2ChainShape chain;
      switch (s.kind) {
        case Spec::Circle:
          circle.m_radius = s.size.x;
          fixture.shape = &circle;
          break;
        case Spec::Box:
          box.SetAsBox(0.5f * s.size.x, 0.5f * s.size.y);
          fixture.shape = &box;
          break;
        case Spec::Star:
          chain.CreateLoop(star.data(), static_cast<int32>(star.size()));
          fixture.shape = &chain;
          break;
      }
      body->CreateFixture(&fixture);
      if (s.kind != Spec::Star) movers.push_back(body);
    }
    if (withSweeper) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      sweeper = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = 1.0f;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      sweeper->CreateFixture(&fixture);
    }
    world.Step(kStep, 8, 3);
  }
  void Step() { world.Step(kStep, 8, 3); }
};

void BM_StaticStep_silkloop(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Ours ours(layout, true, true);
  int t = 0;
  for (auto _ : state) {
    ours.sweeper->localPosition = layout.Sweep(t++);
    ours.world.physics().Step();
  }
  state.counters["contacts"] = static_cast<double>(ours.world.physics().contactCount());
}

void BM_StaticStep_box2d(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Twin twin(layout, true, true);
  int t = 0;
  for (auto _ : state) {
    Vec2 p = layout.Sweep(t++);
    twin.sweeper->SetTransform(b2Vec2(p.x, p.y), 0.0f);
    twin.Step();
  }
  state.counters["contacts"] = twin.listener.touching;
}

void BM_MovingStep_silkloop(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Ours ours(layout, false, false);
  for (auto _ : state) {
    for (size_t i = 0; i < ours.movers.size(); ++i) layout.Advance(i, ours.movers[i]->localPosition);
    ours.world.physics().Step();
  }
  state.counters["contacts"] = static_cast<double>(ours.world.physics().contactCount());
}

void BM_MovingStep_box2d(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Twin twin(layout, false, false);
  for (auto _ : state) {
    for (size_t i = 0; i < twin.movers.size(); ++i) {
      b2Body* b = twin.movers[i];
      Vec2 p{b->GetPosition().x, b->GetPosition().y};
      layout.Advance(i, p);
      b->SetTransform(b2Vec2(p.x, p.y), b->GetAngle());
    }
    twin.Step();
  }
  state.counters["contacts"] = twin.listener.touching;
}

struct Ray {
  Vec2 origin, direction;
};

std::vector<Ray> Rays(const Layout& layout) {
  Random::InitState(99);
  std::vector<Ray> rays;
  for (int i = 0; i < 256; ++i)
    rays.push_back({{Random::Range(-layout.half, layout.half), Random::Range(-layout.half, layout.half)},
                    Vec2::Rotate({1.0f, 0.0f}, Random::Range(0.0f, 360.0f))});
  return rays;
}

void BM_Raycast_silkloop(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Ours ours(layout, true, false);
  std::vector<Ray> rays = Rays(layout);
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 255];
    RaycastHit2D hit = Physics2D::Raycast(r.origin, r.direction, layout.half);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(std::max<size_t>(i, 1));
}

struct Closest : b2RayCastCallback {
  b2Fixture* fixture = nullptr;
  float fraction = 1.0f;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float at) override {
    fixture = f;
    fraction = at;
    return at;
  }
};

void BM_Raycast_box2d(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Twin twin(layout, true, false);
  std::vector<Ray> rays = Rays(layout);
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 255];
    Vec2 end = r.origin + r.direction * layout.half;
    Closest closest;
    twin.world.RayCast(&closest, b2Vec2(r.origin.x, r.origin.y), b2Vec2(end.x, end.y));
    hits += closest.fixture ? 1 : 0;
    benchmark::DoNotOptimize(closest.fraction);
  }
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(std::max<size_t>(i, 1));
}

void Register(const char* name, void (*fn)(benchmark::State&), std::initializer_list<int> sizes) {
  auto* b = benchmark::RegisterBenchmark(name, fn);
  for (int n : sizes) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  Register("BM_StaticStep/silkloop", BM_StaticStep_silkloop, {50, 1000, 5000});
  Register("BM_StaticStep/box2d", BM_StaticStep_box2d, {50, 1000, 5000});
  Register("BM_MovingStep/silkloop", BM_MovingStep_silkloop, {50, 200, 1000, 5000});
  Register("BM_MovingStep/box2d", BM_MovingStep_box2d, {50, 200, 1000, 5000});
  Register("BM_Raycast/silkloop", BM_Raycast_silkloop, {50, 1000, 5000});
  Register("BM_Raycast/box2d", BM_Raycast_box2d, {50, 1000, 5000});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
