// Bands cut where the queued rows' cost adds up: the edges follow what is drawn, move from one
// flush to the next, and the bytes stay those of drawing each call at once wherever they fall.
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SurfaceBytes.h"
#include "platform/render/RasterQueue.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {
namespace {

constexpr int kW = 96, kH = 80;

using test::Bytes;
using test::MakeSurface;
using test::SurfacePtr;
SurfacePtr MakeSurface() { return MakeSurface(kW, kH); }

/// A crowd of glows and slivers on the rows around `crowdY`, a lone triangle across the rest.
void DrawFrame(RasterQueue& q, SDL_Surface* t, float crowdY) {
  const SDL_Rect all{0, 0, kW, kH};
  q.Clear(t, {10, 20, 30, 255});
  for (int k = 0; k < 24; ++k) {
    const float x = 4.0f + 3.7f * static_cast<float>(k), y = crowdY + static_cast<float>(k % 5) - 2.0f;
    q.Glow(t, all, x, y, 6.5f, {255, static_cast<uint8_t>(40 + 8 * k), 90, 180}, BlendMode::Additive);
    const SDL_Vertex v[] = {{{x, y - 5.3f}, {200, 240, 60, 0}, {0, 0}},
                            {{x + 9.1f, y + 4.6f}, {200, 240, 60, 200}, {0, 0}},
                            {{x + 8.4f, y + 5.2f}, {200, 240, 60, 90}, {0, 0}}};
    const int i[] = {0, 1, 2};
    q.Draw(t, all, v, i, 3, BlendMode::Alpha);
  }
  const SDL_Vertex v[] = {{{2.5f, 1.5f}, {255, 0, 0, 255}, {0, 0}},
                          {{93.2f, 40.1f}, {0, 255, 0, 200}, {0, 0}},
                          {{7.7f, 78.4f}, {0, 0, 255, 120}, {0, 0}}};
  const int i[] = {0, 1, 2};
  q.Draw(t, all, v, i, 3, BlendMode::Alpha);
}

TEST(BandEdges, FollowTheCostlyRowsAndKeepTheBytesWhereverTheyFall) {
  RasterQueue serial(1), banded(4);
  banded.minParallelPixels = 0;
  auto expected = MakeSurface(), drawn = MakeSurface();
  std::vector<int> previous;
  for (const float crowdY : {12.0f, 66.0f, 40.0f}) {
    SCOPED_TRACE(crowdY);
    DrawFrame(serial, expected.get(), crowdY);
    DrawFrame(banded, drawn.get(), crowdY);
    banded.Flush();
    EXPECT_EQ(Bytes(drawn.get()), Bytes(expected.get()));
    const std::vector<int>& edges = banded.bandEdges();
    ASSERT_EQ(edges.size(), static_cast<size_t>(4 * banded.bandsPerThread + 1));
    EXPECT_EQ(edges.front(), 0);
    EXPECT_EQ(edges.back(), kH);
    // The band holding the crowd's middle row is thinner than an even share.
    for (size_t b = 0; b + 1 < edges.size(); ++b) {
      EXPECT_LE(edges[b], edges[b + 1]);
      if (edges[b] <= static_cast<int>(crowdY) && static_cast<int>(crowdY) < edges[b + 1]) {
        EXPECT_LT(edges[b + 1] - edges[b], kH / static_cast<int>(edges.size() - 1));
      }
    }
    EXPECT_NE(edges, previous) << "the edges stay put when the crowd moves";
    previous = edges;
  }
}

}  // namespace
}  // namespace platform
