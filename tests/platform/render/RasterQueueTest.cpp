// The software drawing replayed over bands on several threads gives the bytes of drawing each
// call at once: small fixtures that straddle the band edges (a 64 x 53 target in 12 bands of
// 4 or 5 rows), on both the four- and the eight-pixel inner loops.
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "SurfaceBytes.h"
#include "platform/render/RasterQueue.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {
namespace {

constexpr int kW = 64, kH = 53;

using test::Bytes;
using test::MakeSurface;
using test::SurfacePtr;

/// A premultiplied sprite with a clear border: a disc of changing colour and alpha.
std::vector<uint32_t> SpritePixels(int w, int h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h, 0u);
  for (int y = 2; y < h - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      const float dx = static_cast<float>(x) - 0.5f * static_cast<float>(w),
                  dy = static_cast<float>(y) - 0.5f * static_cast<float>(h);
      // Distance from the centre as a share of the radius, which is half the width inside the
      // border: 8.5 pixels for a width of 21.
      const float d = std::sqrt(dx * dx + dy * dy) / (0.5f * static_cast<float>(w - 4));
      if (d > 1.0f) continue;
      // Alpha falls from 255 at the centre to about 76 at the rim, so blending meets opaque and
      // translucent texels.
      const auto a = static_cast<uint32_t>(255.0f * (1.0f - 0.7f * d));
      // Colours are scaled by alpha so that no channel exceeds it, as premultiplied pixels
      // require.
      const uint32_t r = a * static_cast<uint32_t>(x * 9 % 256) / 255,
                     g = a * static_cast<uint32_t>(y * 13 % 256) / 255;
      p[static_cast<size_t>(y) * w + x] = r | (g << 8) | ((a / 2) << 16) | (a << 24);
    }
  return p;
}

SDL_Vertex V(float x, float y, SDL_Color c) { return SDL_Vertex{{x, y}, c, {0, 0}}; }

// The same draw function is run on a one-thread and a four-thread queue, so it must issue the same
// calls each time and must not depend on what an earlier run left in the shared surfaces.
struct Case {
  const char* name;
  std::function<void(RasterQueue&, SDL_Surface*)> draw;
};

TEST(RasterQueue, BandsDrawTheBytesOfDrawingAtOnce) {
  const SDL_Rect all{0, 0, kW, kH};
  const SDL_Rect inset{3, 7, 55, 38};  // a clip whose rows start and end inside bands
  const std::vector<uint32_t> sprite = SpritePixels(21, 17);
  // The scratch surfaces differ in height from the frame (light 49 rows, halo 14) or match it
  // (fullLight, layer), because a queue treats a change of target height differently.
  auto light = MakeSurface(kW - 6, kH - 4), fullLight = MakeSurface(kW, kH);
  auto halo = MakeSurface(kW / 4 + 1, kH / 4 + 1);
  auto layer = MakeSurface(kW, kH);
  std::vector<uint32_t> text(static_cast<size_t>(23) * 9);  // ARGB8888, every alpha
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<uint32_t>(i * 37 % 256) << 24 | 0xF0E0D0u;
  const Case cases[] = {
      {"a triangle with a colour per corner",
       [&](RasterQueue& q, SDL_Surface* t) {
         // Corners and indices are locals that are gone before Flush is called, so a queue that
         // puts the call off cannot keep pointers to them.
         const SDL_Vertex v[] = {V(5.3f, 2.2f, {255, 0, 0, 255}), V(60.1f, 20.7f, {0, 255, 0, 180}),
                                 V(12.6f, 50.4f, {0, 0, 255, 90})};
         const int i[] = {0, 1, 2};
         q.Draw(t, all, v, i, 3, BlendMode::Alpha);
         q.Draw(t, inset, v, i, 3, BlendMode::Additive);
       }},
      {"slivers along and across the bands, and a fan sharing its edges",
       [&](RasterQueue& q, SDL_Surface* t) {
         // The first triangle runs from x = 1 to 63 within less than one row's height; the second
         // stands less than a pixel wide and crosses nearly the full height, and so the bands.
         std::vector<SDL_Vertex> v = {V(1.0f, 11.9f, {200, 220, 90, 255}), V(63.0f, 12.6f, {200, 220, 90, 255}),
                                      V(2.0f, 12.3f, {200, 220, 90, 255}), V(30.2f, 0.5f, {90, 30, 240, 200}),
                                      V(30.9f, 52.5f, {90, 30, 240, 10}),  V(30.5f, 26.0f, {90, 30, 240, 120})};
         std::vector<int> idx = {0, 1, 2, 3, 4, 5};
         const int center = static_cast<int>(v.size());
         v.push_back(V(40.5f, 30.5f, {250, 250, 250, 160}));
         for (int k = 0; k < 12; ++k) {
           const float a = 6.2831853f * static_cast<float>(k) / 12.0f;
           v.push_back(V(40.5f + 17.0f * std::cos(a), 30.5f + 17.0f * std::sin(a), {250, 250, 250, 160}));
         }
         // The modulo closes the fan: the last triangle joins rim point 12 back to rim point 1.
         // The fill is translucent, so a row drawn by two bands would blend twice and show.
         for (int k = 0; k < 12; ++k) idx.insert(idx.end(), {center, center + 1 + k, center + 1 + (k + 1) % 12});
         q.Draw(t, all, v.data(), idx.data(), static_cast<int>(idx.size()), BlendMode::Alpha);
       }},
      {"a turned, tinted sprite and a stretched one",
       [&](RasterQueue& q, SDL_Surface* t) {
         const float c = std::cos(0.6f), s = std::sin(0.6f);
         // Leaves out the sprite's clear border of two texels on each side: 21 - 4 by 17 - 4.
         const SDL_Rect used{2, 2, 17, 13};
         q.BlitSprite(t, all, sprite.data(), 21, 17, 21, {30.4f, 3.7f}, {1.7f * c, 1.7f * s}, {-1.7f * s, 1.7f * c},
                      {255, 200, 120, 255}, BlendMode::Alpha, &used);
         q.BlitSprite(t, inset, sprite.data(), 21, 17, 21, {1.2f, 20.3f}, {2.9f, 0.1f}, {0.0f, 0.9f},
                      {255, 255, 255, 255}, BlendMode::Additive);
       }},
      {"glows over and added",
       [&](RasterQueue& q, SDL_Surface* t) {
         q.Glow(t, all, 20.3f, 24.8f, 19.0f, {255, 120, 40, 200}, BlendMode::Alpha);
         q.Glow(t, inset, 44.6f, 31.1f, 15.5f, {40, 200, 255, 255}, BlendMode::Additive);
       }},
      {"halos at a quarter size, enlarged",
       [&](RasterQueue& q, SDL_Surface* t) {
         // The halo surface outlives this run, so without the clear the additive glows would pile
         // up on those of the previous queue.
         q.Clear(halo.get(), {0, 0, 0, 0});
         const SDL_Rect small{0, 0, halo->w, halo->h};
         q.Glow(halo.get(), small, 5.2f, 6.7f, 6.0f, {255, 180, 60, 120}, BlendMode::Additive);
         q.Glow(halo.get(), small, 11.8f, 4.1f, 4.0f, {60, 255, 120, 200}, BlendMode::Additive);
         // Reads the halo drawn just above, so that drawing has to be finished first even though
         // nothing here flushes.
         q.AddEnlarged(t, all, halo.get(), SDL_Rect{0, 0, halo->w, halo->h});
       }},
      {"text copied plain, grown and tinted, and added",
       [&](RasterQueue& q, SDL_Surface* t) {
         // The area equals the text's 23 x 9, so this is the plain copy; the next two calls resize
         // it, to 51 x 47 and to 20 x 13.
         q.BlitText(t, all, text.data(), 23, 9, 23, SDL_Rect{4, 6, 23, 9}, {255, 255, 255, 255}, BlendMode::Alpha);
         q.BlitText(t, inset, text.data(), 23, 9, 23, SDL_Rect{10, 2, 51, 47}, {90, 255, 200, 170}, BlendMode::Alpha);
         q.BlitText(t, all, text.data(), 23, 9, 23, SDL_Rect{30, 21, 20, 13}, {255, 255, 255, 255},
                    BlendMode::Additive);
       }},
      {"a light map multiplied in, a layer composited, an area cleared",
       [&](RasterQueue& q, SDL_Surface* t) {
         q.Clear(light.get(), {90, 120, 160, 255});
         q.Glow(light.get(), SDL_Rect{0, 0, light->w, light->h}, 26.0f, 22.0f, 20.0f, {255, 255, 255, 255},
                BlendMode::Additive);
         q.Glow(t, all, 32.0f, 26.0f, 30.0f, {255, 255, 255, 255}, BlendMode::Alpha);
         // The light map is placed at {4, 2}, so its rows do not line up with the frame's rows of
         // the same number.
         q.Multiply(t, SDL_Rect{4, 2, light->w, light->h}, light.get());
         q.Clear(layer.get(), {0, 0, 0, 0});
         q.Glow(layer.get(), all, 15.0f, 40.0f, 14.0f, {200, 80, 255, 230}, BlendMode::Alpha);
         q.Multiply(layer.get(), SDL_Rect{0, 0, light->w, light->h}, light.get());
         q.CompositePremultiplied(t, SDL_Rect{0, 5, kW, 44}, layer.get());
         q.Clear(t, {1, 2, 3, 255}, SDL_Rect{50, 9, 9, 30});
       }},
      {"a light map and a layer of the frame's height in the same bands, then read on other rows",
       [&](RasterQueue& q, SDL_Surface* t) {
         SDL_Surface* lit = fullLight.get();
         q.Clear(lit, {70, 90, 140, 255});
         q.Glow(lit, all, 30.0f, 20.0f, 22.0f, {255, 230, 200, 255}, BlendMode::Additive);
         q.Glow(t, all, 26.0f, 30.0f, 28.0f, {255, 255, 255, 255}, BlendMode::Alpha);
         // Frame and light have the same height and no offset, so each band can multiply by light
         // rows it has drawn itself.
         q.Multiply(t, all, lit);
         q.Clear(layer.get(), {0, 0, 0, 0}, all);
         q.Glow(layer.get(), all, 40.0f, 12.0f, 16.0f, {120, 255, 90, 220}, BlendMode::Alpha);
         q.Multiply(layer.get(), all, lit);
         q.CompositePremultiplied(t, all, layer.get());
         // Bands are at most 5 rows high, so row y - 5 belongs to an earlier band: the light must
         // be complete there before this reads it.
         q.Multiply(t, SDL_Rect{0, 5, kW, kH - 5}, lit);  // light row y - 5 for frame row y
         q.Clear(lit, {255, 40, 40, 255});                // written after a read on other rows
         // The red light must show here and not in the multiply before it, so the clear may not
         // overtake that read.
         q.Multiply(t, all, lit);
       }},
  };
  for (const bool wide : {true, false}) {
    // This switch is static and shared by the rasteriser's users, which is why it is put back
    // after the loops.
    SoftwareRasterizer::wideSimd = wide;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (wide ? " (eight at once)" : " (four at once)"));
      auto serial = MakeSurface(kW, kH), banded = MakeSurface(kW, kH);
      RasterQueue one(1), four(4);
      // Lets even these tiny pictures be split into bands; the check on bandedFlushes confirms
      // that it happened.
      four.minParallelPixels = 0;
      for (auto [q, s] : {std::pair{&one, serial.get()}, std::pair{&four, banded.get()}}) {
        q->Clear(s, {12, 18, 40, 255});
        c.draw(*q, s);
        // Needed before the bytes are read, since the four-thread queue may still hold calls.
        q->Flush();
      }
      EXPECT_GT(four.bandedFlushes(), 0u);
      const std::vector<uint8_t> expected = Bytes(serial.get());
      std::vector<uint8_t> background(expected.size());
      // Fills a frame with the clear colour 12, 18, 40, 255 used above. Comparing against it stops
      // a case from passing merely because both queues left the frame blank.
      for (size_t i = 0; i < background.size(); i += 4) std::memcpy(&background[i], "\x0c\x12\x28\xff", 4);
      EXPECT_NE(expected, background) << "the fixture draws nothing";
      EXPECT_EQ(Bytes(banded.get()), expected);
    }
  }
  SoftwareRasterizer::wideSimd = true;
}

TEST(RasterQueue, QueuedDrawingWaitsForTheFlushAndOneThreadDrawsAtOnce) {
  auto s = MakeSurface(kW, kH), other = MakeSurface(8, 8);
  RasterQueue one(1), four(4);
  four.minParallelPixels = 0;
  one.Clear(s.get(), {0, 0, 0, 255});
  one.Glow(s.get(), SDL_Rect{0, 0, kW, kH}, 32, 26, 10, {255, 255, 255, 255}, BlendMode::Alpha);
  // No Flush was called: a queue with one thread holds nothing back.
  EXPECT_TRUE(one.empty());
  const std::vector<uint8_t> drawn = Bytes(s.get());
  // Byte offset of the red channel at pixel (32, 26), the glow's centre: (26 * 64 + 32) * 4 =
  // 6784.
  constexpr size_t kCentre = static_cast<size_t>(26 * kW + 32) * 4;
  EXPECT_NE(drawn[kCentre], 0) << "one thread draws at once";

  four.Clear(s.get(), {200, 0, 0, 255});
  EXPECT_FALSE(four.empty());
  EXPECT_EQ(Bytes(s.get()), drawn) << "drawn before the flush";
  // A call for a target of another height runs what is queued first.
  four.Clear(other.get(), {9, 9, 9, 255});
  // The first clear has now reached its 53-row surface, while the clear of the 8-row one is itself
  // still waiting.
  EXPECT_EQ(Bytes(s.get())[kCentre], 200);
  EXPECT_NE(Bytes(other.get())[0], 9);
  four.Flush();
  EXPECT_TRUE(four.empty());
  EXPECT_EQ(Bytes(other.get())[0], 9);
}

}  // namespace
}  // namespace platform
