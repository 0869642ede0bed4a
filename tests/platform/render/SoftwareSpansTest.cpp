// The software rasteriser's row loops: the several-pixels-at-once forms give the same bytes as
// the plain ones (which other machines and the web build run), over random rows and at the
// values where rounding and saturation bite.
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SoftwareSpans.h"

namespace {

using namespace platform;

std::vector<uint32_t> RandomRow(std::mt19937& rng, int n) {
  std::vector<uint32_t> row(static_cast<size_t>(n));
  for (uint32_t& p : row) p = rng();
  // Some opaque black, some white, some transparent: the ends of every channel.
  for (int k = 0; k < n; k += 7)
    row[static_cast<size_t>(k)] = (k / 7) % 3 == 0 ? 0xFF000000u : (k / 7) % 3 == 1 ? ~0u : 0u;
  return row;
}

// Lengths around the four-pixel step, and a long row.
constexpr int kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 300};

TEST(SoftwareSpans, UniformMatchesThePlainLoop) {
  std::mt19937 rng(1);
  const uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
  for (int n : kLengths)
    for (uint32_t a : alphas)
      for (bool additive : {false, true}) {
        const uint32_t r = rng() & 0xFF, g = rng() & 0xFF, b = rng() & 0xFF;
        std::vector<uint32_t> fast = RandomRow(rng, n), plain = fast;
        spans::Uniform(fast.data(), n, r, g, b, a, additive);
        spans::scalar::Uniform(plain.data(), n, r, g, b, a, additive);
        ASSERT_EQ(fast, plain) << "n " << n << " alpha " << a << " additive " << additive;
      }
}

TEST(SoftwareSpans, RampsMatchThePlainLoopIncludingClampsAndSteepSlivers) {
  std::mt19937 rng(2);
  // (start, step) in 16.16: inside the range, running below 0 and above 255, flat, and steps so
  // steep that 32 bits would overflow over the row.
  const int64_t cases[][2] = {{0, 0},
                              {255 << 16, 0},
                              {10 << 16, 3 << 14},
                              {250 << 16, 1 << 16},
                              {5 << 16, -(1 << 16)},
                              {128 << 16, -12345},
                              {0, 17000000},
                              {255 << 16, -17000000}};
  for (int n : kLengths)
    for (const auto& c : cases)
      for (bool additive : {false, true}) {
        const uint32_t r = rng() & 0xFF, g = rng() & 0xFF, b = rng() & 0xFF;
        std::vector<uint32_t> fast = RandomRow(rng, n), plain = fast;
        spans::AlphaRamp(fast.data(), n, r, g, b, c[0], c[1], additive);
        spans::scalar::AlphaRamp(plain.data(), n, r, g, b, c[0], c[1], additive);
        ASSERT_EQ(fast, plain) << "ramp n " << n << " start " << c[0] << " step " << c[1];

        // Every channel stepping, each from its own case.
        int64_t v[4], step[4];
        for (int k = 0; k < 4; ++k) {
          const auto& other = cases[(&c - cases + k) % std::size(cases)];
          v[k] = other[0];
          step[k] = other[1];
        }
        fast = RandomRow(rng, n);
        plain = fast;
        spans::Gradient(fast.data(), n, v, step, additive);
        spans::scalar::Gradient(plain.data(), n, v, step, additive);
        ASSERT_EQ(fast, plain) << "gradient n " << n << " case " << (&c - cases) << " additive " << additive;
      }
}

TEST(SoftwareSpans, EnlargedRowsMatchThePlainLoopAtEveryEdge) {
  std::mt19937 rng(3);
  for (int n : {1, 2, 3, 8, 33})
    for (int wn : {5, 7}) {
      std::vector<uint32_t> a = RandomRow(rng, n), b = RandomRow(rng, n);
      std::vector<uint16_t> fastCols(static_cast<size_t>(n) * 4), plainCols(fastCols.size());
      const bool fastAny = spans::BlendRows(a.data(), b.data(), n, wn, fastCols.data());
      const bool plainAny = spans::scalar::BlendRows(a.data(), b.data(), n, wn, plainCols.data());
      ASSERT_EQ(fastCols, plainCols);
      ASSERT_EQ(fastAny, plainAny);
      // Columns with their neighbours: some all dark, so the skip of empty blocks is crossed.
      std::vector<uint16_t> columns(static_cast<size_t>(n + 2) * 4, 0);
      for (size_t k = 0; k < columns.size(); ++k)
        if (k % 4 != 3 && (k / 12) % 2 == 0) columns[k] = static_cast<uint16_t>(rng() % 2041);
      // The row starting before the output, inside it and running past its end.
      for (int x0 : {-6, -4, 0, 3}) {
        const int width = 4 * n + 2;
        for (int limit : {width, 4 * n - 3}) {
          std::vector<uint32_t> fast = RandomRow(rng, width), plain = fast;
          spans::AddEnlargedRow(fast.data(), x0, limit, columns.data(), n);
          spans::scalar::AddEnlargedRow(plain.data(), x0, limit, columns.data(), n);
          ASSERT_EQ(fast, plain) << "n " << n << " x0 " << x0 << " limit " << limit;
        }
      }
    }
  // Nothing anywhere: nothing found.
  std::vector<uint32_t> dark(5, 0xFF000000u);
  std::vector<uint16_t> cols(20);
  EXPECT_FALSE(spans::BlendRows(dark.data(), dark.data(), 5, 5, cols.data()));
}

}  // namespace

namespace {

using namespace platform;

// Glows and sprite blits eight or four pixels at once (AVX2, where the processor has it) against
// four or one at a time: the same bytes for fractional centres, every blend, turned, scaled and
// mirrored sprites, and rows cut by the clip.
TEST(WideSimd, GlowsAndSpriteBlitsGiveTheSameBytes) {
  std::mt19937 rng(4);
  constexpr int kW = 203, kH = 151;
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(wide && narrow);
  const std::vector<uint32_t> background = RandomRow(rng, kW * kH);
  // A premultiplied sprite with a clear border, clear patches and opaque ones.
  constexpr int kSw = 37, kSh = 29;
  std::vector<uint32_t> sprite(static_cast<size_t>(kSw) * kSh, 0u);
  for (int y = 2; y < kSh - 2; ++y)
    for (int x = 2; x < kSw - 2; ++x) {
      const uint32_t a = (x / 5 + y / 4) % 4 == 0 ? 0u : (x + y) % 5 == 0 ? 255u : rng() & 0xFF;
      auto c = [&] { return a == 0 ? 0u : static_cast<uint32_t>(rng() % (a + 1)); };
      sprite[static_cast<size_t>(y) * kSw + static_cast<size_t>(x)] = c() | (c() << 8) | (c() << 16) | (a << 24);
    }
  auto bytes = [](SDL_Surface* s) {
    const auto* p = static_cast<const uint32_t*>(s->pixels);
    return std::vector<uint32_t>(p, p + static_cast<size_t>(s->pitch / 4) * s->h);
  };
  auto drawBoth = [&](auto draw) {
    for (SDL_Surface* s : {wide, narrow}) {
      std::memcpy(s->pixels, background.data(), background.size() * 4);
      SoftwareRasterizer::wideSimd = s == wide;
      draw(s);
    }
    SoftwareRasterizer::wideSimd = true;
    return bytes(wide) == bytes(narrow);
  };
  const SDL_Rect all{0, 0, kW, kH}, cut{13, 7, 150, 120};
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive})
    for (const SDL_Rect& clip : {all, cut}) {
      for (float radius : {2.5f, 9.0f, 31.3f, 90.0f}) {
        const SDL_Color color{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                              static_cast<Uint8>(rng() | 1)};
        const float cx = 100.37f + static_cast<float>(rng() % 9), cy = 71.61f;
        EXPECT_TRUE(drawBoth([&](SDL_Surface* s) { SoftwareRasterizer::Glow(s, clip, cx, cy, radius, color, blend); }))
            << "glow radius " << radius;
      }
      const float turn = 0.52f;
      const Vec2 axes[][2] = {
          {{1, 0}, {0, 1}},
          {{1.7f, 0}, {0, 1.7f}},
          {{0.6f, 0}, {0, 0.8f}},
          {{std::cos(turn) * 2.1f, std::sin(turn) * 2.1f}, {-std::sin(turn) * 2.1f, std::cos(turn) * 2.1f}},
          {{-1.3f, 0}, {0, 1.3f}}};
      for (const auto& a : axes)
        for (SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 90, 17, 255}}) {
          const Vec2 origin{60.3f, 40.8f};
          EXPECT_TRUE(drawBoth([&](SDL_Surface* s) {
            SoftwareRasterizer::BlitSprite(s, clip, sprite.data(), kSw, kSh, kSw, origin, a[0], a[1], tint, blend);
          })) << "blit axes "
              << a[0].x << "," << a[0].y;
        }
    }
  SDL_FreeSurface(wide);
  SDL_FreeSurface(narrow);
}

}  // namespace

namespace {

using namespace platform;

// A sprite blit told which texels hold anything walks fewer pixels but leaves the same picture
// (the walk starts elsewhere, so a weight may round one step apart: a level or two at most).
TEST(SpriteBlit, SkippingClearTexelsKeepsThePicture) {
  constexpr int kW = 120, kH = 90, kSw = 40, kSh = 30;
  const SDL_Rect used{11, 6, 9, 13};
  std::vector<uint32_t> sprite(static_cast<size_t>(kSw) * kSh, 0u);
  for (int y = used.y; y < used.y + used.h; ++y)
    for (int x = used.x; x < used.x + used.w; ++x)
      sprite[static_cast<size_t>(y) * kSw + static_cast<size_t>(x)] = (x + y) % 3 == 0 ? 0xFFFFFFFFu : 0x80402010u;
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* skipping = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(all && skipping);
  const float turn = 0.7f;
  const Vec2 axes[][2] = {
      {{1, 0}, {0, 1}},
      {{2.3f, 0}, {0, 1.9f}},
      {{std::cos(turn) * 1.5f, std::sin(turn) * 1.5f}, {-std::sin(turn) * 1.5f, std::cos(turn) * 1.5f}},
      {{0, 1.1f}, {-1.1f, 0}}};
  for (const auto& a : axes) {
    for (SDL_Surface* s : {all, skipping}) {
      SoftwareRasterizer::Clear(s, SDL_Color{10, 20, 30, 255});
      SoftwareRasterizer::BlitSprite(s, SDL_Rect{0, 0, kW, kH}, sprite.data(), kSw, kSh, kSw, Vec2{40.3f, 25.7f}, a[0],
                                     a[1], SDL_Color{255, 255, 255, 255}, BlendMode::Alpha,
                                     s == skipping ? &used : nullptr);
    }
    int worst = 0, touched = 0;
    for (int i = 0; i < kW * kH * 4; ++i) {
      const int p = static_cast<const uint8_t*>(all->pixels)[i], q = static_cast<const uint8_t*>(skipping->pixels)[i];
      worst = std::max(worst, std::abs(p - q));
      touched += i % 4 == 0 && p != 10;
    }
    EXPECT_LE(worst, 2) << "axes " << a[0].x << "," << a[0].y;
    EXPECT_GT(touched, 50);  // the sprite was drawn at all
  }
  // Nothing used: nothing drawn.
  SoftwareRasterizer::Clear(skipping, SDL_Color{10, 20, 30, 255});
  const SDL_Rect none{0, 0, 0, 0};
  SoftwareRasterizer::BlitSprite(skipping, SDL_Rect{0, 0, kW, kH}, sprite.data(), kSw, kSh, kSw, Vec2{40.3f, 25.7f},
                                 axes[0][0], axes[0][1], SDL_Color{255, 255, 255, 255}, BlendMode::Alpha, &none);
  EXPECT_EQ(static_cast<const uint8_t*>(skipping->pixels)[static_cast<ptrdiff_t>(30 * kW + 55) * 4], 10);
  SDL_FreeSurface(all);
  SDL_FreeSurface(skipping);
}

}  // namespace
