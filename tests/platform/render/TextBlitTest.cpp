// Text drawn on the software path without SDL gives SDL's own bytes: BlitText (after
// StretchText for smooth textures) against SDL_RenderCopyF on SDL's software renderer, for
// every kind of copy the game makes (plain, tinted, faded, shrunk, grown, additive), at float
// positions, over opaque and translucent targets.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/SoftwareRasterizer.h"

namespace platform {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Glyph-like texels: runs of clear, every alpha between, and opaque, white or coloured.
std::vector<uint32_t> Texels(int w, int h, bool white) {
  std::vector<uint32_t> t(static_cast<size_t>(w) * h);
  uint32_t seed = 12345u;
  for (uint32_t& p : t) {
    seed = seed * 1664525u + 1013904223u;
    // The top three bits give kind 0 to 7: 0 to 2 are clear, 3 and 4 opaque, and 5 to 7 take their
    // alpha from bits 8 to 15, which may itself come out as 0 or 255.
    const uint32_t kind = seed >> 29, a = kind < 3 ? 0u : kind < 5 ? 255u : (seed >> 8) & 255u;
    // Packed as ARGB8888, with colour not multiplied by alpha, so even a clear texel keeps its
    // colour bits.
    p = a << 24 | (white ? 0xFFFFFFu : (seed >> 4) & 0xFFFFFFu);
  }
  return t;
}

// The seed is fixed, so surfaces of equal size get identical pixels on every call. The test relies
// on this to start both targets alike and to rebuild the untouched background later.
void Background(SDL_Surface* s, bool opaque) {
  uint32_t seed = 777u;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = opaque ? seed | 0xFF000000u : seed;
    }
  }
}

TEST(TextBlit, CopiesTextAsSdlsSoftwareRendererDoes) {
  // w and h are the size of the source texels, dst is where SDL is asked to draw them; white goes
  // to Texels and opaque to Background.
  struct Case {
    const char* name;
    int w, h;
    SDL_FRect dst;
    SDL_Color mod;
    SDL_BlendMode blend;
    bool white, opaque;
  };
  const Case cases[] = {
      {"unscaled, white", 37, 11, {5.7f, 3.2f, 37.0f, 11.0f}, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, true, true},
      {"unscaled over translucent",
       37,
       11,
       {0.0f, 0.0f, 37.0f, 11.4f},
       {255, 255, 255, 255},
       SDL_BLENDMODE_BLEND,
       false,
       false},
      {"unscaled, tinted", 30, 9, {2.0f, 7.9f, 30.0f, 9.0f}, {90, 200, 255, 255}, SDL_BLENDMODE_BLEND, true, true},
      {"unscaled, faded, added",
       30,
       9,
       {9.5f, 1.5f, 30.0f, 9.0f},
       {255, 255, 255, 120},
       SDL_BLENDMODE_ADD,
       true,
       false},
      {"shrunk a little (a line height of 23 drawn 22 high)",
       61,
       23,
       {3.4f, 4.6f, 58.3f, 22.0f},
       {255, 255, 255, 255},
       SDL_BLENDMODE_BLEND,
       true,
       true},
      {"grown, tinted and faded",
       17,
       8,
       {1.1f, 0.8f, 49.6f, 26.2f},
       {250, 40, 170, 200},
       SDL_BLENDMODE_BLEND,
       false,
       false},
      {"shrunk to a third, added",
       72,
       30,
       {20.0f, 10.0f, 24.0f, 10.0f},
       {120, 255, 255, 255},
       SDL_BLENDMODE_ADD,
       true,
       true},
      {"one row high", 40, 3, {4.0f, 30.2f, 61.0f, 1.0f}, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, true, true},
  };
  // Every dst above lies wholly inside this target, so the only clip edge that cuts text is the
  // split between the two halves.
  constexpr int kW = 80, kH = 40;
  for (const SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
    ASSERT_TRUE(SoftwareRasterizer::BlitTextMatchesSdl(mode)) << "text would be left to SDL, mode " << mode;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (mode == SDL_ScaleModeNearest ? " (nearest)" : " (smooth)"));
      const std::vector<uint32_t> texels = Texels(c.w, c.h, c.white);
      SurfacePtr sdl(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
      SurfacePtr mine(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
      // This surface borrows the texels instead of copying them, so the vector is declared first
      // and outlives it.
      SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texels.data()), c.w, c.h, 32, c.w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888),
                      SDL_FreeSurface);
      Background(sdl.get(), c.opaque);
      Background(mine.get(), c.opaque);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.get());
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, from.get());
      ASSERT_NE(texture, nullptr) << SDL_GetError();
      SDL_SetTextureScaleMode(texture, mode);
      SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(texture, c.mod.a);
      SDL_SetTextureBlendMode(texture, c.blend);
      SDL_RenderCopyF(renderer, texture, nullptr, &c.dst);
      // SDL may queue the copy, so it is flushed before the surface's pixels are read.
      SDL_RenderFlush(renderer);
      // The texture goes first, because destroying a renderer also frees its textures.
      SDL_DestroyTexture(texture);
      SDL_DestroyRenderer(renderer);

      // The casts drop the fractions: {3.4, 4.6, 58.3, 22.0} becomes 3, 4, 58, 22. A height of
      // 11.4 becomes 11, so that case counts as unscaled.
      const SDL_Rect d{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                       static_cast<int>(c.dst.h)};
      // Declared outside the branch because src may point into it until both blits are done.
      std::vector<uint32_t> stretched;
      const uint32_t* src = texels.data();
      int w = c.w, h = c.h;
      if (mode != SDL_ScaleModeNearest && (d.w != w || d.h != h)) {
        ASSERT_TRUE(SoftwareRasterizer::StretchText(texels.data(), w, h, d.w, d.h, stretched));
        src = stretched.data();
        // The stretched texels already have the drawn size, so the blit is one to one. In nearest
        // mode w and h stay those of the source, and BlitText does the scaling.
        w = d.w;
        h = d.h;
      }
      // Drawn in two halves split inside the text, as two bands would.
      const BlendMode blend = c.blend == SDL_BLENDMODE_ADD ? BlendMode::Additive : BlendMode::Alpha;
      // For y 3 and height 11 the split is 3 + 5 + 1 = 9, inside rows 3 to 13. The one-row case
      // gives 31, which leaves its row 30 wholly to the first half.
      const int split = d.y + d.h / 2 + 1;
      // The clips meet at split without overlapping, since a row drawn twice would blend twice.
      // Both calls get the whole d, so scaled rows must be chosen from d and not from the clip.
      SoftwareRasterizer::BlitText(mine.get(), SDL_Rect{0, 0, kW, split}, src, w, h, w, d, c.mod, blend);
      SoftwareRasterizer::BlitText(mine.get(), SDL_Rect{0, split, kW, kH - split}, src, w, h, w, d, c.mod, blend);

      int differ = 0, changed = 0;
      SurfacePtr before(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
      Background(before.get(), c.opaque);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          // Compares whole 32-bit pixels, so a difference in the target's alpha counts too.
          auto at = [&](SDL_Surface* s) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     static_cast<ptrdiff_t>(y) * s->pitch)[x];
          };
          differ += at(sdl.get()) != at(mine.get());
          changed += at(sdl.get()) != at(before.get());
        }
      // Without this, two targets left blank would agree and the case would pass.
      EXPECT_GT(changed, 0) << "SDL drew nothing";
      EXPECT_EQ(differ, 0);
    }
  }
}

}  // namespace
}  // namespace platform
