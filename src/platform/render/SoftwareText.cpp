// SoftwareRasterizer::BlitText: SDL's software copy of a text texture, redone so that it can be
// queued and banded like every other rasteriser call. SDL takes one of two routes for an
// ARGB8888 texture blended onto RGBA32: an unscaled copy with no mods goes through its
// per-pixel-alpha blitter (d + ((s - d) * a >> 8), the source copied where opaque); every other
// copy through its generic one (mods, then the colour premultiplied, then source-over or a
// saturating add, each product divided by 255), sampling the nearest texel at pixel centres in
// 16.16 fixed point. A texture of a smooth scale mode drawn at another size is first stretched
// by SDL_SoftStretchLinear and then copied unscaled (StretchText does that stretch, with SDL).
// BlitTextMatchesSdl holds all this to the SDL that is loaded.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/SoftwareRasterizer.h"

namespace platform {
namespace {

/// One pixel, SDL's generic blitter: `mod` applies only where `modColor` / `modAlpha`.
inline uint32_t Generic(uint32_t s, uint32_t d, SDL_Color mod, bool modColor, bool modAlpha, bool add) {
  unsigned sa = s >> 24, sr = (s >> 16) & 255u, sg = (s >> 8) & 255u, sb = s & 255u;
  unsigned dr = d & 255u, dg = (d >> 8) & 255u, db = (d >> 16) & 255u, da = d >> 24;
  if (modColor) {
    sr = sr * mod.r / 255u;
    sg = sg * mod.g / 255u;
    sb = sb * mod.b / 255u;
  }
  if (modAlpha) sa = sa * mod.a / 255u;
  if (sa < 255u) {
    sr = sr * sa / 255u;
    sg = sg * sa / 255u;
    sb = sb * sa / 255u;
  }
  if (add) {
    dr = std::min(sr + dr, 255u);
    dg = std::min(sg + dg, 255u);
    db = std::min(sb + db, 255u);
  } else {
    const unsigned k = 255u - sa;
    dr = sr + k * dr / 255u;
    dg = sg + k * dg / 255u;
    db = sb + k * db / 255u;
    da = sa + k * da / 255u;
  }
  return dr | dg << 8 | db << 16 | da << 24;
}

/// One pixel, SDL's per-pixel-alpha blitter (no mods, blended, unscaled).
inline uint32_t PixelAlpha(uint32_t s, uint32_t d) {
  const int a = static_cast<int>(s >> 24);
  if (a == 255) return ((s >> 16) & 255u) | (s & 0xFF00u) | (s & 255u) << 16 | 0xFF000000u;
  auto mix = [a](int sc, int dc) { return dc + (((sc - dc) * a) >> 8); };  // arithmetic shift, as SDL's
  const int r = mix(static_cast<int>((s >> 16) & 255u), static_cast<int>(d & 255u));
  const int g = mix(static_cast<int>((s >> 8) & 255u), static_cast<int>((d >> 8) & 255u));
  const int b = mix(static_cast<int>(s & 255u), static_cast<int>((d >> 16) & 255u));
  const int da = a + ((static_cast<int>(d >> 24) * (255 - a)) >> 8);
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(da) << 24;
}

uint32_t* RowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace

void SoftwareRasterizer::BlitText(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* argb, int width,
                                  int height, int stride, const SDL_Rect& dst, SDL_Color mod, BlendMode blend) {
  if (!target || !target->pixels || !argb || width <= 0 || height <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const int x0 = std::max({dst.x, clip.x, 0}), x1 = std::min({dst.x + dst.w, clip.x + clip.w, target->w});
  const int y0 = std::max({dst.y, clip.y, 0}), y1 = std::min({dst.y + dst.h, clip.y + clip.h, target->h});
  if (x1 <= x0 || y1 <= y0) return;
  const bool modColor = mod.r != 255 || mod.g != 255 || mod.b != 255, modAlpha = mod.a != 255;
  const bool add = blend == BlendMode::Additive;
  const bool scaled = dst.w != width || dst.h != height;
  const bool plain = !scaled && !modColor && !modAlpha && !add;
  // Texel of pixel k: (inc / 2 + k * inc) >> 16, inc = (texels << 16) / pixels.
  const auto incX = static_cast<uint64_t>((static_cast<uint64_t>(width) << 16) / static_cast<uint64_t>(dst.w));
  const auto incY = static_cast<uint64_t>((static_cast<uint64_t>(height) << 16) / static_cast<uint64_t>(dst.h));
  // Each band of each text needs its columns' texels: kept per thread, not allocated per call.
  thread_local std::vector<int> columns;
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const auto k = static_cast<uint64_t>(x - dst.x);
    columns[static_cast<size_t>(x - x0)] = scaled ? static_cast<int>((incX / 2 + k * incX) >> 16) : x - dst.x;
  }
  for (int y = y0; y < y1; ++y) {
    const auto k = static_cast<uint64_t>(y - dst.y);
    const int ty = scaled ? static_cast<int>((incY / 2 + k * incY) >> 16) : y - dst.y;
    const uint32_t* src = argb + static_cast<ptrdiff_t>(ty) * stride;
    uint32_t* row = RowOf(target, y);
    for (int x = x0; x < x1; ++x) {
      const uint32_t s = src[columns[static_cast<size_t>(x - x0)]];
      if ((s >> 24) == 0) continue;  // changes nothing on either route
      row[x] = plain ? PixelAlpha(s, row[x]) : Generic(s, row[x], mod, modColor, modAlpha, add);
    }
  }
}

bool SoftwareRasterizer::StretchText(const uint32_t* argb, int width, int height, int outWidth, int outHeight,
                                     std::vector<uint32_t>& out) {
  if (!argb || width <= 0 || height <= 0 || outWidth <= 0 || outHeight <= 0) return false;
  out.resize(static_cast<size_t>(outWidth) * outHeight);
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to =
      SDL_CreateRGBSurfaceWithFormatFrom(out.data(), outWidth, outHeight, 32, outWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  return ok;
}

bool SoftwareRasterizer::BlitTextMatchesSdl(SDL_ScaleMode mode) {
  static int known[3] = {-1, -1, -1};  // per mode: unknown, no, yes
  const auto m = static_cast<size_t>(mode);
  if (m >= 3) return false;
  if (known[m] >= 0) return known[m] == 1;
  known[m] = [mode] {
    // Every source alpha over a spread of target bytes, in each kind of copy text uses.
    constexpr int kW = 256, kH = 12;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2 * kW + 8, 3 * kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture = nullptr;
    bool same = false;
    if (renderer && source && SDL_LockSurface(source) == 0) {
      std::vector<uint32_t> texels(static_cast<size_t>(kW) * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          texels[static_cast<size_t>(y) * kW + x] =
              static_cast<uint32_t>(x) << 24 | static_cast<uint32_t>((x * 7 + y * 40) & 255) << 16 |
              static_cast<uint32_t>((x * 3 + 90) & 255) << 8 | static_cast<uint32_t>((255 - x + y * 13) & 255);
      for (int y = 0; y < kH; ++y) std::copy_n(texels.data() + static_cast<ptrdiff_t>(y) * kW, kW, RowOf(source, y));
      SDL_UnlockSurface(source);
      texture = SDL_CreateTextureFromSurface(renderer, source);
      Uint32 format = 0;
      if (texture && SDL_SetTextureScaleMode(texture, mode) == 0 &&
          SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888) {
        struct Probe {
          SDL_Rect dst;
          SDL_Color mod;
          SDL_BlendMode blend;
        };
        const Probe probes[] = {
            {{0, 0, kW, kH}, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND},
            {{0, 0, kW, kH}, {200, 255, 90, 255}, SDL_BLENDMODE_BLEND},
            {{0, 0, kW, kH}, {255, 255, 255, 140}, SDL_BLENDMODE_ADD},
            {{3, 1, 2 * kW - 37, 2 * kH + 5}, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND},
            {{1, 2, kW - 21, kH - 3}, {30, 160, 250, 77}, SDL_BLENDMODE_BLEND},
            {{2, 0, kW + 9, kH + 1}, {255, 128, 255, 255}, SDL_BLENDMODE_ADD},
        };
        std::vector<uint32_t> mine(static_cast<size_t>(target->w) * target->h), stretched;
        same = true;
        for (const Probe& p : probes) {
          for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x)
              RowOf(target, y)[x] = (static_cast<uint32_t>(x) * 2654435761u + static_cast<uint32_t>(y) * 40503u) |
                                    (y % 3 == 0 ? 0xFF000000u : 0u);
          SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormatFrom(mine.data(), target->w, target->h, 32, target->w * 4,
                                                                 SDL_PIXELFORMAT_RGBA32);
          if (!copy) {
            same = false;
            break;
          }
          for (int y = 0; y < target->h; ++y)
            std::copy_n(RowOf(target, y), target->w, mine.data() + static_cast<ptrdiff_t>(y) * target->w);
          SDL_SetTextureColorMod(texture, p.mod.r, p.mod.g, p.mod.b);
          SDL_SetTextureAlphaMod(texture, p.mod.a);
          SDL_SetTextureBlendMode(texture, p.blend);
          SDL_RenderSetClipRect(renderer, nullptr);
          SDL_RenderCopy(renderer, texture, nullptr, &p.dst);
          SDL_RenderFlush(renderer);
          const uint32_t* from = texels.data();
          int fw = kW, fh = kH;
          if (mode != SDL_ScaleModeNearest && (p.dst.w != kW || p.dst.h != kH)) {
            if (!StretchText(texels.data(), kW, kH, p.dst.w, p.dst.h, stretched)) {
              SDL_FreeSurface(copy);
              same = false;
              break;
            }
            from = stretched.data();
            fw = p.dst.w;
            fh = p.dst.h;
          }
          BlitText(copy, SDL_Rect{0, 0, copy->w, copy->h}, from, fw, fh, fw, p.dst, p.mod,
                   p.blend == SDL_BLENDMODE_ADD ? BlendMode::Additive : BlendMode::Alpha);
          SDL_FreeSurface(copy);
          for (int y = 0; y < target->h && same; ++y)
            same = std::equal(RowOf(target, y), RowOf(target, y) + target->w,
                              mine.data() + static_cast<ptrdiff_t>(y) * target->w);
          if (!same) break;
        }
      }
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (source) SDL_FreeSurface(source);
    if (target) SDL_FreeSurface(target);
    return same ? 1 : 0;
  }();
  return known[m] == 1;
}

}  // namespace platform
