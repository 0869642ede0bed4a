// The inner loops stay fast in debug builds too (tests and headless runs draw every frame).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/SoftwareRasterizer.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Pixels as little-endian words: R | G << 8 | B << 16 | A << 24 (SDL_PIXELFORMAT_RGBA32).
// Two channels blend at once in 16-bit lanes.
inline uint32_t Lanes255(uint32_t x) { return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu; }

inline void BlendOver(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a >= 255) {
    *d = r | (g << 8) | (b << 16) | 0xFF000000u;
    return;
  }
  uint32_t p = *d, ia = 255 - a;
  // The source's alpha lane is 255, so the result's alpha is a + dstA * (1 - a).
  uint32_t rb = Lanes255((r | (b << 16)) * a + (p & 0x00FF00FFu) * ia);
  uint32_t ga = Lanes255((g | (255u << 16)) * a + ((p >> 8) & 0x00FF00FFu) * ia);
  *d = rb | (ga << 8);
}

inline void BlendAdd(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  uint32_t p = *d;
  uint32_t rb = (p & 0x00FF00FFu) + Lanes255((r | (b << 16)) * a);
  uint32_t gg = ((p >> 8) & 0xFFu) + Lanes255(g * a);
  // Saturate each lane at 255.
  uint32_t over = rb & 0x01000100u;
  rb = (rb | (over - (over >> 8))) & 0x00FF00FFu;
  gg = gg > 255 ? 255 : gg;
  *d = rb | (gg << 8) | (p & 0xFF000000u);
}

/// ceil for values above -1 (span ends are clamped to the clip, which starts at 0).
inline int CeilNonNegative(float t) {
  int i = static_cast<int>(t);
  return t > static_cast<float>(i) ? i + 1 : i;
}

/// Coordinates far outside any output (or not finite) are skipped rather than overflowing.
inline bool InRange(const SDL_Vertex* v) {
  return std::fabs(v->position.x) < 1e7f && std::fabs(v->position.y) < 1e7f;
}

struct EdgeSetup {
  float px, py, dx, dy, xPerY;
};

}  // namespace

void SoftwareRasterizer::Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices,
                              const int* indices, int indexCount, BlendMode blend) {
  if (!target || !target->pixels || !vertices || !indices) return;
  int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  if (cx1 <= cx0 || cy1 <= cy0) return;
  auto* base = static_cast<uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  const bool additive = blend == BlendMode::Additive;

  for (int t = 0; t + 2 < indexCount; t += 3) {
    const SDL_Vertex* a = &vertices[indices[t]];
    const SDL_Vertex* b = &vertices[indices[t + 1]];
    const SDL_Vertex* c = &vertices[indices[t + 2]];
    float dx1 = b->position.x - a->position.x, dy1 = b->position.y - a->position.y;
    float dx2 = c->position.x - a->position.x, dy2 = c->position.y - a->position.y;
    float area = dx1 * dy2 - dy1 * dx2;
    if (!(std::fabs(area) > 1e-6f) || !InRange(a) || !InRange(b) || !InRange(c)) continue;
    if (area < 0) {
      std::swap(b, c);
      std::swap(dx1, dx2);
      std::swap(dy1, dy2);
      area = -area;
    }
    float ymin = std::min({a->position.y, b->position.y, c->position.y});
    float ymax = std::max({a->position.y, b->position.y, c->position.y});
    float xmin = std::min({a->position.x, b->position.x, c->position.x});
    float xmax = std::max({a->position.x, b->position.x, c->position.x});
    if (ymax < static_cast<float>(cy0) || ymin > static_cast<float>(cy1) || xmax < static_cast<float>(cx0) ||
        xmin > static_cast<float>(cx1))
      continue;
    int j0 = std::max(cy0, static_cast<int>(std::ceil(std::max(ymin, static_cast<float>(cy0) - 1.0f) - 0.5f)));
    int j1 = std::min(cy1 - 1, static_cast<int>(std::floor(std::min(ymax, static_cast<float>(cy1) + 1.0f) - 0.5f)));
    if (j1 < j0) continue;

    // Colour planes: value = at(a) + gx * (x - a.x) + gy * (y - a.y).
    const float ca[4] = {static_cast<float>(a->color.r), static_cast<float>(a->color.g),
                         static_cast<float>(a->color.b), static_cast<float>(a->color.a)};
    const float cb[4] = {static_cast<float>(b->color.r), static_cast<float>(b->color.g),
                         static_cast<float>(b->color.b), static_cast<float>(b->color.a)};
    const float cc[4] = {static_cast<float>(c->color.r), static_cast<float>(c->color.g),
                         static_cast<float>(c->color.b), static_cast<float>(c->color.a)};
    bool uniform = std::equal(ca, ca + 4, cb) && std::equal(ca, ca + 4, cc);
    // Anti-aliasing fringes and glow rings keep one colour and vary only alpha.
    bool alphaOnly = !uniform && std::equal(ca, ca + 3, cb) && std::equal(ca, ca + 3, cc);
    float gx[4] = {0, 0, 0, 0}, gy[4] = {0, 0, 0, 0};
    if (!uniform) {
      for (int k = 0; k < 4; ++k) {
        float d1 = cb[k] - ca[k], d2 = cc[k] - ca[k];
        gx[k] = (d1 * dy2 - d2 * dy1) / area;
        gy[k] = (d2 * dx1 - d1 * dx2) / area;
      }
    } else if (a->color.a == 0) {
      continue;
    }
    auto edge = [](const SDL_Vertex* p, const SDL_Vertex* q) {
      float dx = q->position.x - p->position.x, dy = q->position.y - p->position.y;
      return EdgeSetup{p->position.x, p->position.y, dx, dy, dy != 0.0f ? dx / dy : 0.0f};
    };
    const EdgeSetup edges[3] = {edge(a, b), edge(b, c), edge(c, a)};

    for (int j = j0; j <= j1; ++j) {
      float yc = static_cast<float>(j) + 0.5f;
      float xl = static_cast<float>(cx0), xr = static_cast<float>(cx1);
      bool empty = false;
      for (const EdgeSetup& e : edges) {
        // Inside when dx * (y - py) - dy * (x - px) >= 0.
        if (e.dy > 0.0f) {
          xr = std::min(xr, e.px + (yc - e.py) * e.xPerY);
        } else if (e.dy < 0.0f) {
          xl = std::max(xl, e.px + (yc - e.py) * e.xPerY);
        } else if (float k = e.dx * (yc - e.py); k < 0.0f || (k == 0.0f && !(e.dx > 0.0f))) {
          empty = true;  // beyond a horizontal edge (its own row belongs to the top edge only)
        }
      }
      if (empty || !(xr > xl)) continue;
      int i0 = std::max(cx0, CeilNonNegative(xl - 0.5f));
      int i1 = std::min(cx1, CeilNonNegative(xr - 0.5f));
      if (i1 <= i0) continue;
      auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(j) * pitch) + i0;
      if (uniform) {
        uint32_t r = a->color.r, g = a->color.g, bl = a->color.b, al = a->color.a;
        if (additive)
          for (int i = i0; i < i1; ++i, ++d) BlendAdd(d, r, g, bl, al);
        else
          for (int i = i0; i < i1; ++i, ++d) BlendOver(d, r, g, bl, al);
        continue;
      }
      // Fixed point (16 fraction bits) along the span: no float conversions per pixel.
      float fx = static_cast<float>(i0) + 0.5f - a->position.x, fy = yc - a->position.y;
      int64_t v[4], step[4];
      auto channel = [](int64_t x) { return static_cast<uint32_t>(std::clamp<int64_t>(x >> 16, 0, 255)); };
      if (alphaOnly) {
        // The same sums as below for the one channel that changes: the colour channels have
        // zero gradients, so they would stay at the vertices' value on every pixel.
        float start = ca[3] + gx[3] * fx + gy[3] * fy;
        start = start > 0.0f ? std::min(start, 255.0f) : 0.0f;
        int64_t va = static_cast<int64_t>(start * 65536.0f + 32768.0f);
        float g = gx[3] * 65536.0f;
        g = g > -1.7e7f ? std::min(g, 1.7e7f) : -1.7e7f;
        const int64_t stepA = static_cast<int64_t>(g);
        const uint32_t r = a->color.r, gr = a->color.g, bl = a->color.b;
        if (additive)
          for (int i = i0; i < i1; ++i, ++d, va += stepA) BlendAdd(d, r, gr, bl, channel(va));
        else
          for (int i = i0; i < i1; ++i, ++d, va += stepA) BlendOver(d, r, gr, bl, channel(va));
        continue;
      }
      for (int k = 0; k < 4; ++k) {
        float start = ca[k] + gx[k] * fx + gy[k] * fy;
        start = start > 0.0f ? std::min(start, 255.0f) : 0.0f;  // also NaN
        v[k] = static_cast<int64_t>(start * 65536.0f + 32768.0f);
        // Slivers can have steep gradients; more than a full range per pixel only saturates.
        float g = gx[k] * 65536.0f;
        g = g > -1.7e7f ? std::min(g, 1.7e7f) : -1.7e7f;
        step[k] = static_cast<int64_t>(g);
      }
      if (additive) {
        for (int i = i0; i < i1; ++i, ++d) {
          BlendAdd(d, channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3]));
          for (int k = 0; k < 4; ++k) v[k] += step[k];
        }
      } else {
        for (int i = i0; i < i1; ++i, ++d) {
          BlendOver(d, channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3]));
          for (int k = 0; k < 4; ++k) v[k] += step[k];
        }
      }
    }
  }
}

void SoftwareRasterizer::Multiply(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* light) {
  if (!target || !light || !target->pixels || !light->pixels) return;
  int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  int x1 = std::min({area.x + area.w, target->w, area.x + light->w});
  int y1 = std::min({area.y + area.h, target->h, area.y + light->h});
  for (int y = y0; y < y1; ++y) {
    uint8_t* d = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch + x0 * 4;
    const uint8_t* l = static_cast<const uint8_t*>(light->pixels) +
                       static_cast<ptrdiff_t>(y - area.y) * light->pitch + (x0 - area.x) * 4;
    for (int x = x0; x < x1; ++x, d += 4, l += 4) {
      d[0] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(d[0]) * l[0]));
      d[1] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(d[1]) * l[1]));
      d[2] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(d[2]) * l[2]));
    }
  }
}

void SoftwareRasterizer::Clear(SDL_Surface* target, SDL_Color color) {
  if (!target) return;
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, color.r, color.g, color.b, color.a));
}

}  // namespace platform
