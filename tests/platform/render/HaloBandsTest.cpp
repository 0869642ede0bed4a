// The software halos built band by band (SoftwareRasterizer::AddHalos, each band filling only
// the quarter-size rows it reads) give the bytes of filling the whole quarter-size picture and
// then enlarging it: at once, over the bands of a queue, and for halos that reach past the
// small picture's edges or only its first and last rows.
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SurfaceBytes.h"
#include "platform/render/RasterQueue.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {
namespace {

using test::Bytes;
using test::MakeSurface;
using test::SurfacePtr;

void Background(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(x) * 4;
      const uint8_t v[4] = {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x + y), 255};
      std::memcpy(p, v, 4);
    }
}

TEST(HaloBands, BandsBuildTheHalosTheyReadWithTheSameBytes) {
  constexpr int kW = 70, kH = 61;  // 13 bands of 4 or 5 rows with four threads
  using Halo = SoftwareRasterizer::Halo;
  struct Case {
    const char* name;
    SDL_Rect area;
    std::vector<Halo> halos;
  };
  const Case cases[] = {
      {"halos across the bands",
       {0, 0, kW, kH},
       {{6.2f, 5.1f, 5.5f, {255, 160, 40, 90}},
        {12.7f, 11.3f, 4.0f, {60, 255, 200, 140}},
        {3.0f, 13.8f, 2.5f, {255, 255, 255, 255}}}},
      {"halos past the edges, in an area off the corner",
       {3, 5, kW - 9, kH - 11},
       {{-1.5f, 0.4f, 4.0f, {255, 90, 90, 200}}, {15.0f, 12.9f, 6.0f, {90, 90, 255, 200}}}},
      {"a halo on the first and on the last small row only",
       {0, 2, kW, kH - 2},
       {{9.0f, 0.2f, 1.2f, {255, 255, 0, 255}}, {4.0f, 14.6f, 1.1f, {0, 255, 255, 255}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int sw = (c.area.w + 3) / 4, sh = (c.area.h + 3) / 4;
    SDL_Rect used{0, 0, sw, sh};
    // The picture whole, then enlarged: what the frame did before.
    auto expected = MakeSurface(kW, kH), small = MakeSurface(sw, sh);
    Background(expected.get());
    SoftwareRasterizer::Clear(small.get(), {0, 0, 0, 0});
    for (const Halo& h : c.halos)
      SoftwareRasterizer::Glow(small.get(), SDL_Rect{0, 0, sw, sh}, h.x, h.y, h.radius, h.color, BlendMode::Additive);
    SoftwareRasterizer::AddEnlarged(expected.get(), c.area, small.get(), used);
    const std::vector<uint8_t> want = Bytes(expected.get());

    auto once = MakeSurface(kW, kH), banded = MakeSurface(kW, kH);
    Background(once.get());
    Background(banded.get());
    ASSERT_NE(Bytes(once.get()), want) << "the fixture draws nothing";
    SoftwareRasterizer::AddHalos(once.get(), c.area, sw, sh, c.halos.data(), static_cast<int>(c.halos.size()), used);
    EXPECT_EQ(Bytes(once.get()), want);

    // Three rows at a time, the thread's small surface filled with other halos in between:
    // each call must fill every small row it reads.
    auto rows = MakeSurface(kW, kH), other = MakeSurface(kW, kH);
    Background(rows.get());
    const Halo poison[] = {{0.5f * static_cast<float>(sw), 0.5f * static_cast<float>(sh), 40.0f, {255, 255, 255, 255}}};
    for (int r = 0; r < kH; r += 3) {
      SoftwareRasterizer::AddHalos(other.get(), c.area, sw, sh, poison, 1, used);
      SoftwareRasterizer::AddHalos(rows.get(), c.area, sw, sh, c.halos.data(), static_cast<int>(c.halos.size()), used,
                                   r, r + 3);
    }
    EXPECT_EQ(Bytes(rows.get()), want);

    RasterQueue four(4);
    four.minParallelPixels = 0;
    four.AddHalos(banded.get(), c.area, sw, sh, c.halos.data(), static_cast<int>(c.halos.size()), used);
    four.Flush();
    EXPECT_GT(four.bandedFlushes(), 0u);
    EXPECT_EQ(Bytes(banded.get()), want);
  }
}

}  // namespace
}  // namespace platform
