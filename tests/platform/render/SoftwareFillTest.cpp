// The software path's direct fills against what they stand in for: a glow filled pixel by
// pixel against the ring triangles the GPU path draws, and the light multiply against the
// per-channel product it computes four pixels at a time.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/render/GeometryBatch.h"
#include "platform/render/SoftwareRasterizer.h"

namespace {

using namespace platform;

// Lets unique_ptr release surfaces through SDL. It is not called for a null pointer, so a failed
// Make needs no special care.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Make(int w, int h, SDL_Color fill) {
  // RGBA32 names the byte order in memory, whatever the machine's endianness, so bytes 0 to 3 of a
  // pixel are red, green, blue and alpha. The tests index channels on that basis. If creation
  // fails the null surface is returned unfilled, and callers assert on it.
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (s) SoftwareRasterizer::Clear(s.get(), fill);
  return s;
}

// Steps rows by the pitch, which may be larger than width times 4. There is no bounds check, so x
// and y must lie on the surface.
const uint8_t* At(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(x) * 4;
}

struct GlowCase {
  const char* name;
  float x, y, radius;
  SDL_Color color;
  BlendMode blend;
  SDL_Color background;
  SDL_Rect clip;
  int tolerance;  // the rings are polygons: small glows have few sides
};

class GlowFill : public ::testing::TestWithParam<GlowCase> {};

// Draws the same glow twice on equal backgrounds, once as triangles from GeometryBatch and once
// with the direct fill, then compares the surfaces channel by channel, alpha included. Inside the
// clip the two may differ by the case's tolerance; outside it the direct fill must leave the
// background exactly as it was.
TEST_P(GlowFill, MatchesTheRingTrianglesWithinAFewLevels) {
  const GlowCase& c = GetParam();
  constexpr int kW = 160, kH = 120;
  Surface rings = Make(kW, kH, c.background), direct = Make(kW, kH, c.background);
  ASSERT_TRUE(rings && direct);
  GeometryBatch batch;
  batch.Glow({c.x, c.y}, c.radius, c.color);
  SoftwareRasterizer::Draw(rings.get(), c.clip, batch.vertices().data(), batch.indices().data(),
                           static_cast<int>(batch.indices().size()), c.blend);
  SoftwareRasterizer::Glow(direct.get(), c.clip, c.x, c.y, c.radius, c.color, c.blend);

  int worst = 0, touched = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint8_t *p = At(rings.get(), x, y), *q = At(direct.get(), x, y);
      // The clip is half-open: x = 37 with width 61 covers columns 37 to 97, and column 98 must
      // stay untouched.
      bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h;
      for (int k = 0; k < 4; ++k) {
        worst = std::max(worst, std::abs(p[k] - q[k]));
        if (!inClip) {
          // SDL_Color keeps r, g, b and a as four bytes in a row, so k picks the same channel here
          // as in the surface.
          ASSERT_EQ(q[k], (&c.background.r)[k]) << "outside the clip at " << x << "," << y;
        }
      }
      // Counts pixels the direct fill changed. Without this, two surfaces left blank would agree
      // perfectly and pass.
      touched += std::memcmp(q, &c.background, 4) != 0 ? 1 : 0;
    }
  }
  EXPECT_LE(worst, c.tolerance);
  EXPECT_GT(touched, 0);
}

// The cases cover both blend modes, sums that pass 255 and must clamp (200 plus a bright glow), a
// radius of 3.5 whose rows are only a few pixels long, a centre above the top edge, and a clip
// smaller than the glow. The one centred at (150, -10) with radius 70 reaches x = 220 and y = 60,
// so only its lower part from x = 80 to the right edge is on the surface. The names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Software, GlowFill,
                         ::testing::Values(GlowCase{"OpaqueWhiteOverBlack",
                                                    80.3f,
                                                    60.7f,
                                                    40.0f,
                                                    {255, 255, 255, 255},
                                                    BlendMode::Alpha,
                                                    {0, 0, 0, 255},
                                                    {0, 0, 160, 120},
                                                    4},
                                           GlowCase{"TranslucentOverColour",
                                                    61.5f,
                                                    50.2f,
                                                    33.0f,
                                                    {255, 40, 90, 89},
                                                    BlendMode::Alpha,
                                                    {20, 60, 120, 255},
                                                    {0, 0, 160, 120},
                                                    4},
                                           GlowCase{"AdditiveHaloOverColour",
                                                    90.0f,
                                                    70.0f,
                                                    55.0f,
                                                    {250, 200, 30, 31},
                                                    BlendMode::Additive,
                                                    {30, 40, 200, 255},
                                                    {0, 0, 160, 120},
                                                    4},
                                           GlowCase{"AdditiveSaturates",
                                                    40.0f,
                                                    40.0f,
                                                    30.0f,
                                                    {255, 255, 255, 255},
                                                    BlendMode::Additive,
                                                    {200, 200, 200, 255},
                                                    {0, 0, 160, 120},
                                                    6},
                                           GlowCase{"SmallAndOddSpans",
                                                    20.25f,
                                                    30.75f,
                                                    3.5f,
                                                    {255, 255, 0, 200},
                                                    BlendMode::Alpha,
                                                    {0, 0, 0, 255},
                                                    {0, 0, 160, 120},
                                                    8},
                                           GlowCase{"HangsOffTheSurface",
                                                    150.0f,
                                                    -10.0f,
                                                    70.0f,
                                                    {0, 255, 255, 180},
                                                    BlendMode::Additive,
                                                    {0, 0, 0, 255},
                                                    {0, 0, 160, 120},
                                                    4},
                                           GlowCase{"ClippedToAViewport",
                                                    80.0f,
                                                    60.0f,
                                                    50.0f,
                                                    {255, 128, 0, 255},
                                                    BlendMode::Alpha,
                                                    {5, 5, 5, 255},
                                                    {37, 21, 61, 45},
                                                    4}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TriangleFill, FanSpokesThroughPixelCentresLeaveNoHoles) {
  // A solid disc as a fan of 40 spokes around a whole-pixel centre: the diagonal spokes cross
  // pixel centres exactly, and each must go to one of its two triangles.
  constexpr int kSize = 120;
  Surface s = Make(kSize, kSize, {0, 0, 0, 255});
  ASSERT_TRUE(s);
  // Full strength at the hub and at the rim gives a flat disc, so any pixel below 255 well inside
  // it is a gap and not part of a gradient.
  const float profile[] = {1.0f, 1.0f};
  const float radii[] = {0.0f, 1.0f};
  // Pixel centres lie at half coordinates. With 40 spokes 9 degrees apart, the fifth runs at 45
  // degrees and from (60, 60) passes through (60.5, 60.5), (61.5, 61.5) and so on. Around 60.5 the
  // hub itself is a pixel centre, and the level and upright spokes run through pixel centres as
  // well.
  for (float centre : {60.0f, 60.5f}) {
    // Cleared for each centre, since white left from the first disc would hide holes in the
    // second.
    SoftwareRasterizer::Clear(s.get(), {0, 0, 0, 255});
    GeometryBatch batch;
    batch.RadialProfile({centre, centre}, 50.0f, {255, 255, 255, 255}, profile, radii, 2);
    SoftwareRasterizer::Draw(s.get(), SDL_Rect{0, 0, kSize, kSize}, batch.vertices().data(), batch.indices().data(),
                             static_cast<int>(batch.indices().size()), BlendMode::Alpha);
    // The rim is a polygon: between spokes it comes in to 50 x cos(4.5 degrees), about 49.85.
    // Testing only within 48 keeps edge pixels out of the check.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (std::hypot(x + 0.5f - centre, y + 0.5f - centre) < 48.0f) {
          ASSERT_EQ(At(s.get(), x, y)[0], 255) << "hole at " << x << "," << y << " around " << centre;
        }
  }
}

TEST(GlowFillInput, BadCentresAndRadiiLeaveTheSurfaceAlone) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Uneven channel values, so that a write of black, white or swapped channels would show.
  Surface s = Make(32, 32, {1, 2, 3, 255});
  ASSERT_TRUE(s);
  const SDL_Rect all{0, 0, 32, 32};
  // Each row is centre x, centre y and radius. The 1e30 entries are finite, so a test for NaN and
  // infinity does not catch them, yet they are far beyond what an int can hold; converting them
  // without a range check would be undefined.
  const float bad[][3] = {{nan, 16, 8},  {16, nan, 8}, {16, 16, nan},  {16, 16, -4},    {16, 16, 0},
                          {16, 16, inf}, {inf, 16, 8}, {1e30f, 16, 8}, {16, -1e30f, 8}, {16, 16, 1e30f}};
  for (const auto& b : bad)
    for (BlendMode m : {BlendMode::Alpha, BlendMode::Additive})
      SoftwareRasterizer::Glow(s.get(), all, b[0], b[1], b[2], {255, 255, 255, 255}, m);
  // The remaining calls use a good centre and radius, and each has one other reason to draw
  // nothing: a clip wholly off the 32 x 32 surface, a colour with zero alpha, and no surface at
  // all.
  SoftwareRasterizer::Glow(s.get(), SDL_Rect{40, 40, 10, 10}, 16, 16, 8, {255, 255, 255, 255}, BlendMode::Alpha);
  SoftwareRasterizer::Glow(s.get(), all, 16, 16, 8, {255, 255, 255, 0}, BlendMode::Alpha);
  SoftwareRasterizer::Glow(nullptr, all, 16, 16, 8, {255, 255, 255, 255}, BlendMode::Alpha);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(std::memcmp(At(s.get(), x, y), "\x01\x02\x03\xFF", 4), 0) << x << "," << y;
}

TEST(LightMultiply, EveryPixelIsTheRoundedProductAndAlphaStays) {
  // An area whose width is no multiple of four, off the surface's origin, with a light map
  // whose alpha is not opaque: the four-at-once part and the tail must agree and keep alpha.
  constexpr int kW = 23, kH = 9;
  // The light map is exactly the size of the area below. Its width of 13 is three groups of four
  // and one pixel over, so each row goes through both the grouped part and the tail.
  Surface frame = Make(kW, kH, {0, 0, 0, 0}), light = Make(13, 5, {0, 0, 0, 0});
  ASSERT_TRUE(frame && light);
  // Fills every byte, alpha included, with a repeatable scatter of values: the unsigned product
  // wraps at 32 bits and its top byte is kept. The seed makes the frame and the light map differ.
  auto fill = [](SDL_Surface* s, unsigned seed) {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w * 4; ++x)
        static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] =
            static_cast<uint8_t>((x * 37 + y * 101 + seed) * 2654435761u >> 24);
  };
  fill(frame.get(), 1);
  fill(light.get(), 2);
  Surface before = Make(kW, kH, {0, 0, 0, 0});
  // Multiply changes the frame in place, so the old pixels are saved for the comparison. Copying
  // in one block relies on both surfaces having the same pitch, which their equal width and format
  // give.
  std::memcpy(before->pixels, frame->pixels, static_cast<size_t>(frame->pitch) * kH);
  const SDL_Rect area{3, 2, 13, 5};
  SoftwareRasterizer::Multiply(frame.get(), area, light.get());
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint8_t *was = At(before.get(), x, y), *now = At(frame.get(), x, y);
      bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
      for (int k = 0; k < 4; ++k) {
        // Pixels outside the area, and alpha everywhere, must keep their old value. Inside, the
        // light map is read relative to the area's corner, so frame pixel (3, 2) pairs with light
        // pixel (0, 0). 150 x 100 / 255 is 58.8 and must give 59, where cutting off would give 58.
        // A product over 255 never ends in exactly one half, because 255 is odd, so the direction
        // of tie rounding does not matter.
        int expect = was[k];
        if (inside && k < 3)
          expect = static_cast<int>(std::lround(was[k] * At(light.get(), x - area.x, y - area.y)[k] / 255.0));
        ASSERT_EQ(now[k], expect) << "pixel " << x << "," << y << " channel " << k;
      }
    }
  }
}

}  // namespace
