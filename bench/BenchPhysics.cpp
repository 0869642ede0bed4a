// Cost of the collision step and of a ray cast as the number of colliders grows.
// The arena grows with the count (about one collider per 9 square units), so the number of
// touching pairs per collider stays about the same and a near-linear step shows as a ~100x
// cost from 50 to 5000 colliders.
#include <benchmark/benchmark.h>

#include <cmath>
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

struct Arena {
  World world;
  float half = 0.0f;
  std::vector<Transform*> movers;
  std::vector<Vec2> velocity;

  explicit Arena(int count) {
    Random::InitState(1234);
    half = std::sqrt(static_cast<float>(count)) * 1.5f;
    for (int i = 0; i < count; ++i) {
      GameObject* o = GameObject::Create("mover");
      o->transform().localPosition = {Random::Range(-half, half), Random::Range(-half, half)};
      o->transform().localRotation = Random::Range(0.0f, 360.0f);
      if (i % 2 == 0) {
        o->AddComponent<CircleCollider2D>([](CircleCollider2D& c) { c.radius = Random::Range(0.3f, 0.8f); });
      } else {
        o->AddComponent<BoxCollider2D>([](BoxCollider2D& b) {
          b.size = {Random::Range(0.5f, 1.5f), Random::Range(0.5f, 1.5f)};
        });
      }
      movers.push_back(&o->transform());
      velocity.push_back(Vec2::Rotate({0.05f, 0.0f}, Random::Range(0.0f, 360.0f)));
    }
    // A few concave star-shaped triggers, like web enclosures.
    for (int k = 0; k < 4; ++k) {
      GameObject* o = GameObject::Create("web");
      o->transform().localPosition = {Random::Range(-half, half) * 0.8f, Random::Range(-half, half) * 0.8f};
      std::vector<Vec2> path;
      for (int p = 0; p < 40; ++p) {
        float r = p % 2 == 0 ? 4.0f : 2.0f;
        path.push_back(Vec2::Rotate({r, 0.0f}, 9.0f * static_cast<float>(p)));
      }
      o->AddComponent<PolygonCollider2D>([&](PolygonCollider2D& poly) {
        poly.isTrigger = true;
        poly.SetPath(0, path);
      });
    }
  }

  /// Moves every circle and box a little, turning back at the arena's edge.
  void Move() {
    for (size_t i = 0; i < movers.size(); ++i) {
      Vec2& p = movers[i]->localPosition;
      p += velocity[i];
      if (std::fabs(p.x) > half) velocity[i].x = -velocity[i].x;
      if (std::fabs(p.y) > half) velocity[i].y = -velocity[i].y;
    }
  }
};

void BM_CollisionStep(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    arena.Move();
    arena.world.physics().Step();
  }
  state.counters["contacts"] = static_cast<double>(arena.world.physics().contactCount());
  state.SetComplexityN(state.range(0));
}

void BM_Raycast(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  struct Ray {
    Vec2 origin, direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 256; ++i)
    rays.push_back({{Random::Range(-arena.half, arena.half), Random::Range(-arena.half, arena.half)},
                    Vec2::Rotate({1.0f, 0.0f}, Random::Range(0.0f, 360.0f))});
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 255];
    RaycastHit2D hit = Physics2D::Raycast(r.origin, r.direction, arena.half);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(std::max<size_t>(i, 1));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CollisionStep)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
