// Recording triangles: the queue boxes each run of a batch from the vertices its indices reach,
// and the unit circles the shapes are cut from are worked out once per number of sides. Both
// must leave the bytes as they were: a run's box must hold every triangle of the run, however
// its indices are spread, and a circle's corners must be those of cos and sin.
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SurfaceBytes.h"
#include "platform/core/Math.h"
#include "platform/render/GeometryBatch.h"
#include "platform/render/RasterQueue.h"

namespace platform {
namespace {

constexpr int kW = 64, kH = 53;

SDL_Vertex V(float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; }

struct Batch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

/// Drawn serially and over bands of four threads, the same bytes, and not the background.
void ExpectBandsMatch(const Batch& b) {
  auto serial = test::MakeSurface(kW, kH), banded = test::MakeSurface(kW, kH);
  RasterQueue one(1), four(4);
  four.minParallelPixels = 0;
  const SDL_Rect all{0, 0, kW, kH};
  for (auto [q, s] : {std::pair{&one, serial.get()}, std::pair{&four, banded.get()}}) {
    q->Clear(s, {12, 18, 40, 255});
    q->Draw(s, all, b.vertices.data(), b.indices.data(), static_cast<int>(b.indices.size()), BlendMode::Alpha);
    q->Flush();
  }
  EXPECT_GT(four.bandedFlushes(), 0u);
  auto blank = test::MakeSurface(kW, kH);
  one.Clear(blank.get(), {12, 18, 40, 255});
  EXPECT_NE(test::Bytes(serial.get()), test::Bytes(blank.get())) << "the fixture draws nothing";
  EXPECT_EQ(test::Bytes(banded.get()), test::Bytes(serial.get()));
}

TEST(TriangleRuns, EveryRunIsDrawnInEveryBandItReaches) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Batch batch;
  };
  std::vector<Case> cases;
  {
    // Short slivers numbered in order, the last of each run of 24 reaching the bottom by its
    // last corner: a box that leaves out a run's highest vertex cuts that tip off in the lower
    // bands.
    Batch b;
    for (int k = 0; k < 30; ++k) {
      const auto x = static_cast<float>(2 + 2 * k);
      const auto c = static_cast<Uint8>(40 + 7 * k);
      const int at = static_cast<int>(b.vertices.size());
      b.vertices.push_back(V(x, 1.5f, {c, 200, 90, 255}));
      b.vertices.push_back(V(x + 1.7f, 2.5f, {c, 200, 90, 255}));
      const float tip = k % 24 == 23 || k == 29 ? 51.0f : 4.0f + static_cast<float>(k % 3);
      b.vertices.push_back(V(x + 0.6f, tip, {c, 90, 200, 255}));
      b.indices.insert(b.indices.end(), {at, at + 1, at + 2});
    }
    cases.push_back({"slivers in order, the last corner of a run lowest", b});
  }
  {
    // Runs whose indices jump across a long list of vertices, most of them named by other
    // runs, in an order of their own.
    Batch b;
    for (int k = 0; k < 300; ++k) {
      const float a = 0.37f * static_cast<float>(k), r = 4.0f + static_cast<float>(k % 23);
      b.vertices.push_back(V(32.0f + r * std::cos(a), 26.0f + r * std::sin(a),
                             {static_cast<Uint8>(k * 11), static_cast<Uint8>(k * 5), 200, 160}));
    }
    for (int k = 0; k < 100; ++k) b.indices.insert(b.indices.end(), {(k * 97) % 300, (k * 31 + 150) % 300, 299 - k});
    cases.push_back({"indices spread over the whole list", b});
  }
  {
    // Vertices that are not numbers between the ones a run names, and one run with an
    // infinite corner: their triangles are left out, the rest of the run is drawn.
    Batch b;
    b.vertices = {V(3.0f, 4.0f, {255, 0, 0, 255}),   V(nan, 10.0f, {0, 0, 0, 255}),
                  V(60.0f, 8.0f, {0, 255, 0, 255}),  V(5.0f, inf, {0, 0, 0, 255}),
                  V(20.0f, 50.0f, {0, 0, 255, 255}), V(40.0f, 45.0f, {255, 255, 0, 200})};
    b.indices = {0, 2, 4, 2, 5, 4, 0, 3, 5, 0, 1, 2};
    cases.push_back({"vertices that are not finite", b});
  }
  {
    // A fan of nine vertices (an odd count, read two at a time and then one), its last rim
    // corner reaching furthest down.
    Batch b;
    b.vertices.push_back(V(30.0f, 10.0f, {250, 250, 250, 200}));
    for (int k = 0; k < 8; ++k) {
      const float a = 0.4f * static_cast<float>(k);
      b.vertices.push_back(V(30.0f + 9.0f * std::cos(a), 10.0f + (k == 7 ? 40.0f : 6.0f) * std::sin(a),
                             {static_cast<Uint8>(30 * k), 120, 220, 255}));
    }
    for (int k = 1; k < 8; ++k) b.indices.insert(b.indices.end(), {0, k, k + 1});
    cases.push_back({"a fan whose last vertex is lowest", b});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBandsMatch(c.batch);
  }
}

TEST(TriangleRuns, UnitCirclesAreCosAndSinForEachCountAskedInAnyOrder) {
  // Asked in an order that revisits counts: each answer is that count's own circle.
  for (int n : {8, 12, 8, 6, 256, 12, 97, 6}) {
    SCOPED_TRACE(n);
    const Vec2* unit = GeometryBatch::UnitCircle(n);
    const float step = 2.0f * kPi / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      // Bit for bit: the shapes drew these corners from cos and sin before the table existed.
      ASSERT_EQ(unit[i].x, std::cos(step * static_cast<float>(i))) << i;
      ASSERT_EQ(unit[i].y, std::sin(step * static_cast<float>(i))) << i;
    }
  }
  for (int n = 6; n <= GeometryBatch::kMaxCircleSegments; ++n) {
    const Vec2* unit = GeometryBatch::UnitCircle(n);
    const float step = 2.0f * kPi / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(unit[i].x == std::cos(step * static_cast<float>(i)) &&
                  unit[i].y == std::sin(step * static_cast<float>(i)))
          << n << " sides, corner " << i;
  }
}

}  // namespace
}  // namespace platform
