// The inner loops stay fast in debug builds too (tests and headless runs draw every frame).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/SoftwareRasterizer.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SILKLOOP_AVX2 1
#include <immintrin.h>
#endif

#include "platform/render/GeometryBatch.h"
#include "platform/render/SoftwareSpans.h"

namespace platform {
namespace {

using spans::BlendAdd;
using spans::BlendOver;
using spans::Div255;

/// ceil and floor of values well within the range of int (no library call, and no branch: a
/// span's ends fall anywhere).
inline int CeilSmall(float t) {
  const int i = static_cast<int>(t);
  return i + static_cast<int>(t > static_cast<float>(i));
}
inline int FloorSmall(float t) {
  const int i = static_cast<int>(t);
  return i - static_cast<int>(t < static_cast<float>(i));
}

/// Coordinates far outside any output (or not finite) are skipped rather than overflowing.
inline bool InRange(const SDL_Vertex* v) { return std::fabs(v->position.x) < 1e7f && std::fabs(v->position.y) < 1e7f; }

#if defined(SILKLOOP_AVX2)
bool HasAvx2();
/// spans::AlphaRamp eight pixels at once (the same sums; what is left goes to it).
void AlphaRampAvx2(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va, int64_t step, bool additive);
#endif

struct EdgeSetup {
  float px, py, dx, dy, xPerY;
};

}  // namespace

void SoftwareRasterizer::Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices, const int* indices,
                              int indexCount, BlendMode blend) {
  if (!target || !target->pixels || !vertices || !indices) return;
  int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  if (cx1 <= cx0 || cy1 <= cy0) return;
  auto* base = static_cast<uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  const bool additive = blend == BlendMode::Additive;
#if defined(SILKLOOP_AVX2)
  const bool avx2 = wideSimd && HasAvx2();
#endif

  for (int t = 0; t + 2 < indexCount; t += 3) {
    const SDL_Vertex* a = &vertices[indices[t]];
    const SDL_Vertex* b = &vertices[indices[t + 1]];
    const SDL_Vertex* c = &vertices[indices[t + 2]];
    // A band of the frame meets a triangle of a long stroke in a few rows at most: the rows
    // are looked at first (the same test as below, before any set-up).
    if (std::max({a->position.y, b->position.y, c->position.y}) < static_cast<float>(cy0) ||
        std::min({a->position.y, b->position.y, c->position.y}) > static_cast<float>(cy1))
      continue;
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
    // Both within a row or two of the clip, so whole-number casts round them as ceil and floor.
    int j0 = std::max(cy0, CeilSmall(std::max(ymin, static_cast<float>(cy0) - 1.0f) - 0.5f));
    int j1 = std::min(cy1 - 1, FloorSmall(std::min(ymax, static_cast<float>(cy1) + 1.0f) - 0.5f));
    if (j1 < j0) continue;

    // Colour planes: value = at(a) + gx * (x - a.x) + gy * (y - a.y).
    const float ca[4] = {static_cast<float>(a->color.r), static_cast<float>(a->color.g), static_cast<float>(a->color.b),
                         static_cast<float>(a->color.a)};
    const float cb[4] = {static_cast<float>(b->color.r), static_cast<float>(b->color.g), static_cast<float>(b->color.b),
                         static_cast<float>(b->color.a)};
    const float cc[4] = {static_cast<float>(c->color.r), static_cast<float>(c->color.g), static_cast<float>(c->color.b),
                         static_cast<float>(c->color.a)};
    bool uniform = std::equal(ca, ca + 4, cb) && std::equal(ca, ca + 4, cc);
    // Anti-aliasing fringes and glow rings keep one colour and vary only alpha.
    bool alphaOnly = !uniform && std::equal(ca, ca + 3, cb) && std::equal(ca, ca + 3, cc);
    float gx[4] = {0, 0, 0, 0}, gy[4] = {0, 0, 0, 0};
    if (!uniform) {
      // A fringe's colour channels stay flat: only its alpha plane is needed.
      for (int k = alphaOnly ? 3 : 0; k < 4; ++k) {
        float d1 = cb[k] - ca[k], d2 = cc[k] - ca[k];
        gx[k] = (d1 * dy2 - d2 * dy1) / area;
        gy[k] = (d2 * dx1 - d1 * dx2) / area;
      }
    } else if (a->color.a == 0) {
      continue;
    }
    auto edge = [](const SDL_Vertex* p, const SDL_Vertex* q) {
      float dx = q->position.x - p->position.x, dy = q->position.y - p->position.y;
      // Crossings are measured from the edge's upper end whichever way the triangle walks it,
      // so the two triangles on a shared edge round it alike: a pixel centre on the edge goes
      // to exactly one of them, never to neither (holes along fan spokes).
      const SDL_Vertex* from = dy < 0.0f ? q : p;
      return EdgeSetup{from->position.x, from->position.y, dx, dy, dy != 0.0f ? dx / dy : 0.0f};
    };
    const EdgeSetup edges[3] = {edge(a, b), edge(b, c), edge(c, a)};
    // Inside when dx * (y - py) - dy * (x - px) >= 0: an edge going down bounds the span on the
    // right, one going up on the left, a horizontal one keeps whole rows or none. A triangle
    // has at most two of each side and one horizontal edge: they go into slots once (each side
    // keeping the edges' order), the empty ones holding edges that bound nothing, so a row
    // takes no branch on an edge's kind.
    EdgeSetup lefts[2] = {{-1e30f, 0, 0, 0, 0}, {-1e30f, 0, 0, 0, 0}};
    EdgeSetup rights[2] = {{1e30f, 0, 0, 0, 0}, {1e30f, 0, 0, 0, 0}};
    EdgeSetup flat{0, -1e30f, 1.0f, 0, 0};
    int nl = 0, nr = 0;
    for (const EdgeSetup& e : edges) {
      if (e.dy > 0.0f)
        rights[nr++] = e;
      else if (e.dy < 0.0f)
        lefts[nl++] = e;
      else
        flat = e;
    }
    // The colour steps along a row are the triangle's.
    int64_t step[4] = {0, 0, 0, 0};
    for (int k = uniform ? 4 : alphaOnly ? 3 : 0; k < 4; ++k) {
      // Slivers can have steep gradients; more than a full range per pixel only saturates.
      float g = gx[k] * 65536.0f;
      g = g > -1.7e7f ? std::min(g, 1.7e7f) : -1.7e7f;
      step[k] = static_cast<int64_t>(g);
    }

    for (int j = j0; j <= j1; ++j) {
      float yc = static_cast<float>(j) + 0.5f;
      float xl = static_cast<float>(cx0), xr = static_cast<float>(cx1);
      xr = std::min(xr, rights[0].px + (yc - rights[0].py) * rights[0].xPerY);
      xr = std::min(xr, rights[1].px + (yc - rights[1].py) * rights[1].xPerY);
      xl = std::max(xl, lefts[0].px + (yc - lefts[0].py) * lefts[0].xPerY);
      xl = std::max(xl, lefts[1].px + (yc - lefts[1].py) * lefts[1].xPerY);
      // Beyond a horizontal edge (its own row belongs to the top edge only).
      const float side = flat.dx * (yc - flat.py);
      const bool empty = side < 0.0f || (side == 0.0f && !(flat.dx > 0.0f));
      // A row that misses the triangle (a quarter of a thin fringe's) ends up with i1 <= i0:
      // xr is kept within [cx0, cx1] and xl at most xr, which changes nothing for a row that
      // does not miss it, so one test (and no second unforeseeable branch) finds it.
      xr = std::max(xr, static_cast<float>(cx0));
      xl = std::min(xl, xr);
      int i0 = std::max(cx0, CeilSmall(xl - 0.5f));
      int i1 = std::min(cx1, CeilSmall(xr - 0.5f));
      if (empty || i1 <= i0) continue;
      auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(j) * pitch) + i0;
      const int n = i1 - i0;
      // Most rows of thin edges and fringes are a pixel or two: those are blended here, pixel
      // by pixel as the span loops do their last few, without the calls.
      if (uniform && n < 4) {
        for (int i = 0; i < n; ++i)
          if (additive)
            BlendAdd(d + i, a->color.r, a->color.g, a->color.b, a->color.a);
          else
            BlendOver(d + i, a->color.r, a->color.g, a->color.b, a->color.a);
        continue;
      }
      if (uniform) {
        spans::Uniform(d, n, a->color.r, a->color.g, a->color.b, a->color.a, additive);
        continue;
      }
      // Fixed point (16 fraction bits) along the span: no float conversions per pixel.
      float fx = static_cast<float>(i0) + 0.5f - a->position.x, fy = yc - a->position.y;
      int64_t v[4];
      auto fixed = [&](int k) __attribute__((always_inline)) {
        float start = ca[k] + gx[k] * fx + gy[k] * fy;
        start = start > 0.0f ? std::min(start, 255.0f) : 0.0f;  // also NaN
        v[k] = static_cast<int64_t>(start * 65536.0f + 32768.0f);
      };
      if (alphaOnly) {
        // The same sums as below for the one channel that changes: the colour channels have
        // zero gradients, so they would stay at the vertices' value on every pixel.
        fixed(3);
        if (n < 4) {
          int64_t va = v[3];
          for (int i = 0; i < n; ++i, va += step[3]) {
            const auto alpha = static_cast<uint32_t>(std::clamp<int64_t>(va >> 16, 0, 255));
            if (additive)
              BlendAdd(d + i, a->color.r, a->color.g, a->color.b, alpha);
            else
              BlendOver(d + i, a->color.r, a->color.g, a->color.b, alpha);
          }
          continue;
        }
#if defined(SILKLOOP_AVX2)
        if (avx2 && n >= 8) {
          AlphaRampAvx2(d, n, a->color.r, a->color.g, a->color.b, v[3], step[3], additive);
          continue;
        }
#endif
        spans::AlphaRamp(d, n, a->color.r, a->color.g, a->color.b, v[3], step[3], additive);
        continue;
      }
      for (int k = 0; k < 4; ++k) fixed(k);
      spans::Gradient(d, n, v, step, additive);
    }
  }
}

namespace {

/// A glow's alpha along its radius, GeometryBatch::Glow's rings joined by straight lines (as
/// their triangles interpolate), written as hinges: alpha(t) = a * (1 + slope0 * t + sum of
/// bend_k * max(0, t - knee_k)). No table and no branches, so four pixels go at once.
struct GlowProfile {
  static constexpr int kKnees = GeometryBatch::kGlowRings - 2;
  float slope0 = 0.0f;
  float knee[kKnees] = {};
  float bend[kKnees] = {};
  GlowProfile() {
    const float* r = GeometryBatch::kGlowRadii;
    const float* p = GeometryBatch::kGlowProfile;
    auto slope = [&](int k) { return (p[k + 1] - p[k]) / (r[k + 1] - r[k]); };
    slope0 = slope(0);
    for (int k = 0; k < kKnees; ++k) {
      knee[k] = r[k + 1];
      bend[k] = slope(k + 1) - slope(k);
    }
  }
};

const GlowProfile kGlow;

/// Alpha (0..255) of a glow of centre alpha `a` at squared distance `t2` (in radii squared).
inline uint32_t GlowAlpha(float a, float t2) {
  float t = std::sqrt(t2);
  float v = 1.0f + kGlow.slope0 * t;
  for (int k = 0; k < GlowProfile::kKnees; ++k) v += kGlow.bend[k] * std::max(t - kGlow.knee[k], 0.0f);
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, so + 0.5 rounds half up
  return static_cast<uint32_t>(std::max(a * v, 0.0f) + 0.5f);
}

/// The fraction of the radius beyond which a glow of centre alpha `a` rounds to nothing.
inline float GlowReach(float a) {
  const float* r = GeometryBatch::kGlowRadii;
  const float* p = GeometryBatch::kGlowProfile;
  const float least = 0.5f / a;
  for (int k = 0; k + 1 < GeometryBatch::kGlowRings; ++k)
    if (p[k + 1] < least) return p[k] < least ? r[k] : r[k] + (r[k + 1] - r[k]) * (p[k] - least) / (p[k] - p[k + 1]);
  return 1.0f;
}

/// Row `j` of a glow reaching `sqrt(r2)` pixels: the pixels [i0, i1) it covers within the
/// columns [cx0, cx1), and the row centre's offset `dy` from the glow's centre. False when the
/// row misses it.
inline bool GlowRow(int j, float centerX, float centerY, float r2, int cx0, int cx1, float* dy, int* i0, int* i1) {
  *dy = static_cast<float>(j) + 0.5f - centerY;
  const float rest = r2 - *dy * *dy;
  if (!(rest > 0.0f)) return false;
  const float half = std::sqrt(rest);
  *i0 = std::max(cx0, static_cast<int>(std::ceil(centerX - half - 0.5f)));
  *i1 = std::min(cx1, static_cast<int>(std::ceil(centerX + half - 0.5f)));
  return *i1 > *i0;
}

#if defined(__SSE2__)
/// Four glow pixels at once; the same sums as GlowAlpha and the blends above.
inline void GlowQuad(uint32_t* d, __m128 dx, __m128 dy2, __m128 scale2, __m128 a, __m128i color16, bool additive) {
  __m128 t = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(dx, dx), scale2), dy2));
  __m128 v = _mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(_mm_set1_ps(kGlow.slope0), t));
  for (int k = 0; k < GlowProfile::kKnees; ++k)
    v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(kGlow.bend[k]),
                                 _mm_max_ps(_mm_sub_ps(t, _mm_set1_ps(kGlow.knee[k])), _mm_setzero_ps())));
  __m128 af = _mm_add_ps(_mm_max_ps(_mm_mul_ps(a, v), _mm_setzero_ps()), _mm_set1_ps(0.5f));
  __m128i al = _mm_cvttps_epi32(af);
  al = _mm_packs_epi32(al, al);     // a0 a1 a2 a3 (16-bit)
  al = _mm_unpacklo_epi16(al, al);  // a0 a0 a1 a1 a2 a2 a3 a3
  __m128i alLo = _mm_unpacklo_epi32(al, al), alHi = _mm_unpackhi_epi32(al, al);
  __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128);
  auto div255 = [&](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), k128), 8);
  };
  if (additive) {
    __m128i addLo = div255(_mm_mullo_epi16(color16, alLo)), addHi = div255(_mm_mullo_epi16(color16, alHi));
    px = _mm_adds_epu8(px, _mm_packus_epi16(addLo, addHi));
  } else {
    const __m128i k255 = _mm_set1_epi16(255);
    __m128i dLo = _mm_unpacklo_epi8(px, zero), dHi = _mm_unpackhi_epi8(px, zero);
    dLo = div255(_mm_add_epi16(_mm_mullo_epi16(color16, alLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(k255, alLo))));
    dHi = div255(_mm_add_epi16(_mm_mullo_epi16(color16, alHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(k255, alHi))));
    px = _mm_packus_epi16(dLo, dHi);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), px);
}
#endif

#if defined(SILKLOOP_AVX2)
/// Whether this processor runs AVX2 (asked once).
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

/// GlowQuad's division by 255 on sixteen 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), _mm256_set1_epi16(128)), 8);
}

/// GlowQuad on eight pixels whose offsets from the centre are `x` (`mask`: the pixels to
/// touch): the same sums lane by lane (no fused multiply-add), so the bytes match.
__attribute__((target("avx2"))) inline void GlowOctAvx2(uint32_t* d, __m256 x, __m256i mask, bool masked, __m256 dy2v,
                                                        __m256 scale2v, __m256 av, __m256i color16, bool additive) {
  const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
  __m256 t = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(x, x), scale2v), dy2v));
  __m256 v = _mm256_add_ps(_mm256_set1_ps(1.0f), _mm256_mul_ps(_mm256_set1_ps(kGlow.slope0), t));
  for (int k = 0; k < GlowProfile::kKnees; ++k)
    v = _mm256_add_ps(
        v, _mm256_mul_ps(_mm256_set1_ps(kGlow.bend[k]),
                         _mm256_max_ps(_mm256_sub_ps(t, _mm256_set1_ps(kGlow.knee[k])), _mm256_setzero_ps())));
  __m256 af = _mm256_add_ps(_mm256_max_ps(_mm256_mul_ps(av, v), _mm256_setzero_ps()), _mm256_set1_ps(0.5f));
  __m256i al = _mm256_cvttps_epi32(af);
  al = _mm256_packs_epi32(al, al);     // per half: a0 a1 a2 a3 (16-bit)
  al = _mm256_unpacklo_epi16(al, al);  // a0 a0 a1 a1 a2 a2 a3 a3
  const __m256i alLo = _mm256_unpacklo_epi32(al, al), alHi = _mm256_unpackhi_epi32(al, al);
  auto* p = reinterpret_cast<int*>(d);
  __m256i px = masked ? _mm256_maskload_epi32(p, mask) : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  if (additive) {
    const __m256i addLo = Div255x16(_mm256_mullo_epi16(color16, alLo)),
                  addHi = Div255x16(_mm256_mullo_epi16(color16, alHi));
    px = _mm256_adds_epu8(px, _mm256_packus_epi16(addLo, addHi));
  } else {
    __m256i dLo = _mm256_unpacklo_epi8(px, zero), dHi = _mm256_unpackhi_epi8(px, zero);
    dLo = Div255x16(
        _mm256_add_epi16(_mm256_mullo_epi16(color16, alLo), _mm256_mullo_epi16(dLo, _mm256_sub_epi16(k255, alLo))));
    dHi = Div255x16(
        _mm256_add_epi16(_mm256_mullo_epi16(color16, alHi), _mm256_mullo_epi16(dHi, _mm256_sub_epi16(k255, alHi))));
    px = _mm256_packus_epi16(dLo, dHi);
  }
  if (masked)
    _mm256_maskstore_epi32(p, mask, px);
  else
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), px);
}

/// Glow's rows, eight pixels at once: the same row set-up, and each pixel's offset from the
/// centre stepped as the four-at-once loop steps it (four at a time, then one at a time for the
/// last three or fewer), so the bytes match.
__attribute__((target("avx2"))) void GlowRowsAvx2(uint8_t* base, int pitch, int j0, int j1, int cx0, int cx1,
                                                  float centerX, float centerY, float r2, float scale2, float a,
                                                  const __m128i& color16In, bool additive) {
  const __m256 steps = _mm256_setr_ps(0.0f, 1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 2.0f, 3.0f);
  const __m256 scale2v = _mm256_set1_ps(scale2), av = _mm256_set1_ps(a);
  const __m256i color16 = _mm256_broadcastsi128_si256(color16In);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  for (int j = j0; j <= j1; ++j) {
    float dy = 0.0f;
    int i0 = 0, i1 = 0;
    if (!GlowRow(j, centerX, centerY, r2, cx0, cx1, &dy, &i0, &i1)) continue;
    auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(j) * pitch) + i0;
    const __m256 dy2v = _mm256_set1_ps(dy * dy * scale2);
    float dx = static_cast<float>(i0) + 0.5f - centerX;
    int n = i1 - i0;
    for (; n >= 8; n -= 8, d += 8) {
      const float dxa = dx, dxb = dx + 4.0f;
      dx = dxb + 4.0f;
      GlowOctAvx2(d, _mm256_add_ps(_mm256_setr_m128(_mm_set1_ps(dxa), _mm_set1_ps(dxb)), steps), lanes, false, dy2v,
                  scale2v, av, color16, additive);
    }
    if (n > 0) {
      alignas(32) float xs[8] = {0, 0, 0, 0, 0, 0, 0, 0};
      int k = 0;
      if (n >= 4) {
        for (; k < 4; ++k) xs[k] = dx + static_cast<float>(k);
        dx += 4.0f;
      }
      for (; k < n; ++k, dx += 1.0f) xs[k] = dx;
      GlowOctAvx2(d, _mm256_load_ps(xs), _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes), true, dy2v, scale2v, av,
                  color16, additive);
    }
  }
}

/// BlitSprite's bilinear sample of two pixels, one in each half: `t`, `b` their top and bottom
/// texel pairs (left texel in lanes 0-3, right in 4-7), `wS`, `wT` their 7-bit weights; the
/// tinted colour comes out in lanes 0-3 of each half.
__attribute__((target("avx2"))) inline __m256i BilinearAvx2(__m256i t, __m256i b, __m256i wS, __m256i wT,
                                                            __m256i tint16) {
  // Down, then across.
  const __m256i col = _mm256_add_epi16(t, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(b, t), wT), 7));
  const __m256i right = _mm256_srli_si256(col, 8);
  const __m256i px = _mm256_add_epi16(col, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(right, col), wS), 7));
  return _mm256_srli_epi16(_mm256_mullo_epi16(px, tint16), 8);
}

/// Four sprite pixels of a BlitSprite row at once: the same integer sums as its one-pixel loop
/// (bilinear weights of 7 bits, tint, blend). `fs`, `ft`: the first
/// pixel's 16.16 texel coordinates, the next ones `step` apart; all four must read real texels.
/// Texels are loaded a pair at a time.
__attribute__((target("avx2"))) inline void BlitQuadAvx2(uint32_t* d, const uint32_t* sprite, int stride, int64_t fs,
                                                         int64_t ft, int64_t stepS, int64_t stepT,
                                                         const uint32_t tint[3], bool additive, const int* valid) {
  const __m128i k = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i s4 =
      _mm_add_epi32(_mm_set1_epi32(static_cast<int>(fs)), _mm_mullo_epi32(k, _mm_set1_epi32(static_cast<int>(stepS))));
  const __m128i t4 =
      _mm_add_epi32(_mm_set1_epi32(static_cast<int>(ft)), _mm_mullo_epi32(k, _mm_set1_epi32(static_cast<int>(stepT))));
  __m128i at = _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(t4, 16), _mm_set1_epi32(stride)), _mm_srai_epi32(s4, 16));
  // Pixels left out read the first texels and are not stored.
  const __m128i keep = valid ? _mm_load_si128(reinterpret_cast<const __m128i*>(valid)) : _mm_set1_epi32(-1);
  at = _mm_and_si128(at, keep);
  // Each pixel's two texel pairs as two 64-bit loads (gathers are slow on many processors).
  alignas(16) int at4[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(at4), at);
  auto pair = [sprite](ptrdiff_t i) {
    long long q;
    std::memcpy(&q, sprite + i, sizeof q);
    return q;
  };
  const __m256i top = _mm256_setr_epi64x(pair(at4[0]), pair(at4[1]), pair(at4[2]), pair(at4[3]));
  const __m256i bottom =
      _mm256_setr_epi64x(pair(at4[0] + stride), pair(at4[1] + stride), pair(at4[2] + stride), pair(at4[3] + stride));
  if (_mm256_testz_si256(_mm256_or_si256(top, bottom), _mm256_or_si256(top, bottom))) return;  // all clear
  // Weights in every 16-bit lane of their pixel: pixels 0 and 2 in one register, 1 and 3 in
  // the other (as the unpacked texels lie).
  const __m128i mask7 = _mm_set1_epi32(0x7F), both = _mm_set1_epi32(0x00010001);
  const __m128i ws = _mm_mullo_epi32(_mm_and_si128(_mm_srai_epi32(s4, 9), mask7), both);
  const __m128i wt = _mm_mullo_epi32(_mm_and_si128(_mm_srai_epi32(t4, 9), mask7), both);
  const __m256i ws02 = _mm256_set_m128i(_mm_shuffle_epi32(ws, 0xAA), _mm_shuffle_epi32(ws, 0x00));
  const __m256i ws13 = _mm256_set_m128i(_mm_shuffle_epi32(ws, 0xFF), _mm_shuffle_epi32(ws, 0x55));
  const __m256i wt02 = _mm256_set_m128i(_mm_shuffle_epi32(wt, 0xAA), _mm_shuffle_epi32(wt, 0x00));
  const __m256i wt13 = _mm256_set_m128i(_mm_shuffle_epi32(wt, 0xFF), _mm_shuffle_epi32(wt, 0x55));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i tint16 = _mm256_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                           static_cast<short>(tint[2]), 256, 0, 0, 0, 0, static_cast<short>(tint[0]),
                                           static_cast<short>(tint[1]), static_cast<short>(tint[2]), 256, 0, 0, 0, 0);
  const __m256i px02 =
      BilinearAvx2(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero), ws02, wt02, tint16);
  const __m256i px13 =
      BilinearAvx2(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero), ws13, wt13, tint16);
  __m256i px = _mm256_unpacklo_epi64(px02, px13);  // pixels 0 1 | 2 3
  const __m256i dst = _mm256_cvtepu8_epi16(valid ? _mm_maskload_epi32(reinterpret_cast<const int*>(d), keep)
                                                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)));
  if (additive) {
    px = _mm256_and_si256(px, _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0));
    px = _mm256_adds_epu16(px, dst);
  } else {
    const __m256i k128 = _mm256_set1_epi16(128);
    const __m256i alpha =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m256i under = _mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
    under = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(under, k128), _mm256_srli_epi16(_mm256_add_epi16(under, k128), 8)), 8);
    px = _mm256_add_epi16(px, under);
  }
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(px, zero), _MM_SHUFFLE(3, 1, 2, 0));
  if (valid)
    _mm_maskstore_epi32(reinterpret_cast<int*>(d), keep, _mm256_castsi256_si128(packed));
  else
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(packed));
}

/// A BlitSprite row of `n` pixels four at a time; pixels whose samples fall outside the real
/// texels (rounding at the span's ends) are left alone, as the one-pixel loop leaves them.
__attribute__((target("avx2"))) void BlitRowAvx2(uint32_t* d, int n, const uint32_t* sprite, int width, int height,
                                                 int stride, int64_t fs, int64_t ft, int64_t stepS, int64_t stepT,
                                                 const uint32_t tint[3], bool additive) {
  auto inside = [&](int64_t s, int64_t t) {
    const int64_t si = s >> 16, ti = t >> 16;
    return si >= 0 && ti >= 0 && si < width - 1 && ti < height - 1;
  };
  for (int i = 0; i < n; i += 4, d += 4, fs += 4 * stepS, ft += 4 * stepT) {
    // The coordinates move in a straight line, so a quad whose first and last pixels read real
    // texels reads them with all four (only the span's ends need the pixel by pixel test).
    if (i + 4 <= n && inside(fs, ft) && inside(fs + 3 * stepS, ft + 3 * stepT)) {
      BlitQuadAvx2(d, sprite, stride, fs, ft, stepS, stepT, tint, additive, nullptr);
      continue;
    }
    alignas(16) int valid[4];
    bool all = true, any = false;
    for (int k = 0; k < 4; ++k) {
      const int64_t si = (fs + k * stepS) >> 16, ti = (ft + k * stepT) >> 16;
      const bool in = i + k < n && si >= 0 && ti >= 0 && si < width - 1 && ti < height - 1;
      valid[k] = in ? -1 : 0;
      all &= in;
      any |= in;
    }
    if (any) BlitQuadAvx2(d, sprite, stride, fs, ft, stepS, stepT, tint, additive, all ? nullptr : valid);
  }
}

__attribute__((target("avx2"))) void AlphaRampAvx2(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va,
                                                   int64_t step, bool additive) {
  // Within 32 bits over the whole span, as the four-at-once form asks (else it goes on 64).
  constexpr int64_t kLimit = int64_t{1} << 30;
  if (!(std::llabs(va) < kLimit && std::llabs(step) * (n + 4) < kLimit)) {
    spans::AlphaRamp(d, n, r, g, b, va, step, additive);
    return;
  }
  const auto lane = static_cast<short>(additive ? 0 : 255);
  const __m256i src16 = _mm256_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane,
                                          static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane,
                                          static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane,
                                          static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane);
  const auto s = static_cast<int>(step);
  __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(va)),
                               _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(s)));
  const __m256i step8 = _mm256_set1_epi32(8 * s);
  const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255), k128 = _mm256_set1_epi16(128);
  auto lanes255 = [&](__m256i x) __attribute__((target("avx2"))) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), k128), 8);
  };
  int i = 0;
  for (; i + 8 <= n; i += 8, v = _mm256_add_epi32(v, step8)) {
    const __m256i shifted = _mm256_srai_epi32(v, 16);
    // Per half: the four alphas (16-bit), each then spread over its pixel's four lanes.
    const __m256i a = _mm256_min_epi16(_mm256_max_epi16(_mm256_packs_epi32(shifted, shifted), zero), k255);
    const __m256i pairs = _mm256_unpacklo_epi16(a, a);
    const __m256i alo = _mm256_unpacklo_epi32(pairs, pairs), ahi = _mm256_unpackhi_epi32(pairs, pairs);
    auto* p = reinterpret_cast<__m256i*>(d + i);
    const __m256i px = _mm256_loadu_si256(p);
    __m256i out;
    if (additive) {
      out = _mm256_adds_epu8(
          px, _mm256_packus_epi16(lanes255(_mm256_mullo_epi16(src16, alo)), lanes255(_mm256_mullo_epi16(src16, ahi))));
    } else {
      auto over = [&](__m256i alpha, __m256i dst) __attribute__((target("avx2"))) {
        return lanes255(
            _mm256_add_epi16(_mm256_mullo_epi16(src16, alpha), _mm256_mullo_epi16(dst, _mm256_sub_epi16(k255, alpha))));
      };
      out = _mm256_packus_epi16(over(alo, _mm256_unpacklo_epi8(px, zero)), over(ahi, _mm256_unpackhi_epi8(px, zero)));
    }
    _mm256_storeu_si256(p, out);
  }
  spans::AlphaRamp(d + i, n - i, r, g, b, va + static_cast<int64_t>(i) * step, step, additive);
}

/// spans::AddEnlargedRow two columns (eight output pixels) at once: the same sums as its
/// four-at-once form, which takes the columns that reach past either end of the row.
__attribute__((target("avx2"))) void AddEnlargedRowAvx2(uint32_t* row, int x0, int limit, const uint16_t* columns,
                                                        int n) {
  const __m256i k32 = _mm256_set1_epi16(32);
  const __m256i nearLo = _mm256_setr_epi16(5, 5, 5, 5, 7, 7, 7, 7, 5, 5, 5, 5, 7, 7, 7, 7);
  const __m256i otherLo = _mm256_setr_epi16(3, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 1, 1);
  const __m256i nearHi = _mm256_setr_epi16(7, 7, 7, 7, 5, 5, 5, 5, 7, 7, 7, 7, 5, 5, 5, 5);
  const __m256i otherHi = _mm256_setr_epi16(1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3, 3);
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const int x = x0 + 4 * i;
    if (x < 0 || x + 8 > limit) {
      spans::AddEnlargedRow(row, x, limit, columns + static_cast<ptrdiff_t>(i) * 4, 1);
      --i;  // the next column alone, or in a pair of its own
      continue;
    }
    // Columns i - 1 to i + 2 (the neighbours of both) in four 64-bit lanes.
    const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + static_cast<ptrdiff_t>(i) * 4));
    if (_mm256_testz_si256(q, q)) continue;
    const __m256i left = _mm256_permute4x64_epi64(q, _MM_SHUFFLE(1, 1, 0, 0));
    const __m256i mid = _mm256_permute4x64_epi64(q, _MM_SHUFFLE(2, 2, 1, 1));
    const __m256i right = _mm256_permute4x64_epi64(q, _MM_SHUFFLE(3, 3, 2, 2));
    const __m256i lo = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(mid, nearLo), _mm256_mullo_epi16(left, otherLo)), k32), 6);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(mid, nearHi), _mm256_mullo_epi16(right, otherHi)), k32),
        6);
    auto* p = reinterpret_cast<__m256i*>(row + x);
    _mm256_storeu_si256(p, _mm256_adds_epu8(_mm256_loadu_si256(p), _mm256_packus_epi16(lo, hi)));
  }
  if (i < n) spans::AddEnlargedRow(row, x0 + 4 * i, limit, columns + static_cast<ptrdiff_t>(i) * 4, n - i);
}

/// Multiply's rows eight pixels at once: the same sums as its four-at-once loop (which takes
/// what is left). Returns the pixels done.
__attribute__((target("avx2"))) int MultiplyRowAvx2(uint8_t* d, const uint8_t* l, int n) {
  const __m256i zero = _mm256_setzero_si256(), k128 = _mm256_set1_epi16(128);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  // Div255's rounding (the 128 added before the high byte is taken), not Div255x16's.
  auto div255 = [&](__m256i v) __attribute__((target("avx2"))) {
    v = _mm256_add_epi16(v, k128);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
  };
  int x = 0;
  for (; x + 8 <= n; x += 8, d += 32, l += 32) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    if (_mm256_testz_si256(px, px)) continue;  // clear pixels stay clear
    const __m256i lt = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(l)), opaque);
    const __m256i lo = div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), _mm256_unpacklo_epi8(lt, zero)));
    const __m256i hi = div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), _mm256_unpackhi_epi8(lt, zero)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(lo, hi));
  }
  return x;
}
#endif

}  // namespace

bool SoftwareRasterizer::wideSimd = true;

void SoftwareRasterizer::Glow(SDL_Surface* target, const SDL_Rect& clip, float centerX, float centerY, float radius,
                              SDL_Color color, BlendMode blend) {
  if (!target || !target->pixels || color.a == 0) return;
  if (!(radius > 0.0f) || !(radius < 1e6f) || !(std::fabs(centerX) < 1e7f) || !(std::fabs(centerY) < 1e7f)) return;
  const float a = static_cast<float>(color.a);
  const float scale2 = 1.0f / (radius * radius);
  // The faint rim rounds to alpha 0: only the disc where something shows is walked.
  const float reach = radius * std::min(GlowReach(a) * 1.001f + 1e-3f, 1.0f);
  int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  int j0 = std::max(cy0, static_cast<int>(std::floor(centerY - reach)));
  int j1 = std::min(cy1 - 1, static_cast<int>(std::ceil(centerY + reach)));
  if (cx1 <= cx0 || j1 < j0) return;
  auto* base = static_cast<uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  const bool additive = blend == BlendMode::Additive;
  const float r2 = reach * reach;
  const uint32_t r = color.r, g = color.g, b = color.b;
#if defined(__SSE2__)
  // Over blends the alpha lane towards 255 (as BlendOver); the additive lane adds nothing.
  const auto lane = static_cast<short>(additive ? 0 : 255);
  const __m128i color16 = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane,
                                         static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane);
  const __m128 scale2v = _mm_set1_ps(scale2), av = _mm_set1_ps(a), steps = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
#if defined(SILKLOOP_AVX2)
  if (wideSimd && HasAvx2()) {
    GlowRowsAvx2(base, pitch, j0, j1, cx0, cx1, centerX, centerY, r2, scale2, a, color16, additive);
    return;
  }
#endif
#endif
  for (int j = j0; j <= j1; ++j) {
    float dy = 0.0f;
    int i0 = 0, i1 = 0;
    if (!GlowRow(j, centerX, centerY, r2, cx0, cx1, &dy, &i0, &i1)) continue;
    auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(j) * pitch) + i0;
    const float dy2 = dy * dy * scale2;
    float dx = static_cast<float>(i0) + 0.5f - centerX;
    int i = i0;
#if defined(__SSE2__)
    const __m128 dy2v = _mm_set1_ps(dy2);
    for (; i + 4 <= i1; i += 4, d += 4, dx += 4.0f)
      GlowQuad(d, _mm_add_ps(_mm_set1_ps(dx), steps), dy2v, scale2v, av, color16, additive);
    if (i < i1) {
      // The last one to three pixels: four lanes through a scratch quad, their offsets stepped
      // one at a time as the plain loop steps them.
      const int n = i1 - i;
      uint32_t quad[4] = {0, 0, 0, 0};
      std::memcpy(quad, d, static_cast<size_t>(n) * 4);
      const float x1 = dx + 1.0f, x2 = x1 + 1.0f, x3 = x2 + 1.0f;
      GlowQuad(quad, _mm_setr_ps(dx, x1, x2, x3), dy2v, scale2v, av, color16, additive);
      std::memcpy(d, quad, static_cast<size_t>(n) * 4);
      i = i1;
    }
#endif
    for (; i < i1; ++i, ++d, dx += 1.0f) {
      uint32_t al = GlowAlpha(a, dx * dx * scale2 + dy2);
      if (additive)
        BlendAdd(d, r, g, b, al);
      else
        BlendOver(d, r, g, b, al);
    }
  }
}

void SoftwareRasterizer::Multiply(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* light, int rowBegin,
                                  int rowEnd) {
  if (!target || !light || !target->pixels || !light->pixels) return;
  int x0 = std::max(area.x, 0), y0 = std::max({area.y, 0, rowBegin});
  int x1 = std::min({area.x + area.w, target->w, area.x + light->w});
  int y1 = std::min({area.y + area.h, target->h, area.y + light->h, rowEnd});
#if defined(SILKLOOP_AVX2)
  const bool avx2 = wideSimd && HasAvx2();
#endif
  for (int y = y0; y < y1; ++y) {
    uint8_t* d = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch +
                 static_cast<ptrdiff_t>(x0) * 4;
    const uint8_t* l = static_cast<const uint8_t*>(light->pixels) + static_cast<ptrdiff_t>(y - area.y) * light->pitch +
                       static_cast<ptrdiff_t>(x0 - area.x) * 4;
    int x = x0;
#if defined(SILKLOOP_AVX2)
    if (avx2) {
      const int done = MultiplyRowAvx2(d, l, x1 - x0);
      x += done;
      d += static_cast<ptrdiff_t>(done) * 4;
      l += static_cast<ptrdiff_t>(done) * 4;
    }
#endif
#if defined(__SSE2__)
    // Four pixels at once, with the same rounding; the light's alpha lane reads as 255 so the
    // frame's alpha stays as it was.
    const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto div255 = [&](__m128i v) {
      v = _mm_add_epi16(v, k128);
      return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= x1; x += 4, d += 16, l += 16) {
      __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
      // Clear pixels stay clear (most of a layer is): nothing to read or write.
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(px, zero)) == 0xFFFF) continue;
      __m128i lt = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(l)), opaque);
      __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), _mm_unpacklo_epi8(lt, zero)));
      __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), _mm_unpackhi_epi8(lt, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < x1; ++x, d += 4, l += 4) {
      d[0] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(d[0]) * l[0]));
      d[1] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(d[1]) * l[1]));
      d[2] = static_cast<uint8_t>(Div255(static_cast<uint32_t>(d[2]) * l[2]));
    }
  }
}

void SoftwareRasterizer::Clear(SDL_Surface* target, SDL_Color color) {
  if (!target) return;
  if (!target->pixels || target->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, color.r, color.g, color.b, color.a));
    return;
  }
  // A plain word fill: SDL's own takes longer than the frame's light pass.
  const uint32_t word = color.r | (color.g << 8) | (color.b << 16) | (static_cast<uint32_t>(color.a) << 24);
  for (int y = 0; y < target->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
    std::fill(row, row + target->w, word);
  }
}

void SoftwareRasterizer::Clear(SDL_Surface* target, SDL_Color color, const SDL_Rect& area) {
  if (!target || !target->pixels) return;
  int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  int x1 = std::min(area.x + area.w, target->w), y1 = std::min(area.y + area.h, target->h);
  const uint32_t word = color.r | (color.g << 8) | (color.b << 16) | (static_cast<uint32_t>(color.a) << 24);
  for (int y = y0; y < y1; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
    std::fill(row + x0, row + std::max(x0, x1), word);
  }
}

void SoftwareRasterizer::CompositePremultiplied(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* layer) {
  if (!target || !layer || !target->pixels || !layer->pixels) return;
  int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  int x1 = std::min({area.x + area.w, target->w, layer->w}), y1 = std::min({area.y + area.h, target->h, layer->h});
  for (int y = y0; y < y1; ++y) {
    auto* d =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch) +
        x0;
    const auto* l = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(layer->pixels) +
                                                      static_cast<ptrdiff_t>(y) * layer->pitch) +
                    x0;
    int x = x0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128), k255 = _mm_set1_epi16(255);
    auto div255 = [&](__m128i v) {
      v = _mm_add_epi16(v, k128);
      return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= x1; x += 4, d += 4, l += 4) {
      __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l));
      // Most of a layer is empty: nothing to add.
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(src, zero)) == 0xFFFF) continue;
      __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
      // 255 - alpha of each pixel, in all four 16-bit lanes of that pixel.
      __m128i ia = _mm_srli_epi32(src, 24);
      ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));  // each pixel's two 16-bit lanes: a, a
      __m128i iaLo = _mm_sub_epi16(k255, _mm_unpacklo_epi32(ia, ia));
      __m128i iaHi = _mm_sub_epi16(k255, _mm_unpackhi_epi32(ia, ia));
      __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), iaLo));
      __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), iaHi));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(src, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; x < x1; ++x, ++d, ++l) {
      uint32_t s = *l;
      if (s == 0) continue;
      uint32_t ia = 255 - (s >> 24), p = *d, out = 0;
      for (int c = 0; c < 32; c += 8) {
        uint32_t v = ((s >> c) & 0xFFu) + Div255(((p >> c) & 0xFFu) * ia);
        out |= std::min(v, 255u) << c;
      }
      *d = out;
    }
  }
}

void SoftwareRasterizer::BlitSprite(SDL_Surface* target, const SDL_Rect& clip, const uint32_t* sprite, int width,
                                    int height, int stride, Vec2 origin, Vec2 uAxis, Vec2 vAxis, SDL_Color tint,
                                    BlendMode blend, const SDL_Rect* used) {
  if (!target || !target->pixels || !sprite || width < 2 || height < 2) return;
  const float det = uAxis.x * vAxis.y - uAxis.y * vAxis.x;
  if (!(std::fabs(det) > 1e-9f) || !IsFinite(origin) || !IsFinite(uAxis) || !IsFinite(vAxis)) return;
  int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  const Vec2 corners[4] = {origin, origin + uAxis * static_cast<float>(width),
                           origin + uAxis * static_cast<float>(width) + vAxis * static_cast<float>(height),
                           origin + vAxis * static_cast<float>(height)};
  float ymin = corners[0].y, ymax = corners[0].y;
  for (Vec2 c : corners) {
    ymin = std::min(ymin, c.y);
    ymax = std::max(ymax, c.y);
  }
  if (!(std::fabs(ymin) < 1e7f) || !(std::fabs(ymax) < 1e7f)) return;
  const int j0 = std::max(cy0, static_cast<int>(std::floor(ymin))),
            j1 = std::min(cy1, static_cast<int>(std::ceil(ymax)));
  // Output point to texel-centre coordinates (s, t) = (u - 1/2, v - 1/2).
  const float dsx = vAxis.y / det, dsy = -vAxis.x / det, dtx = -uAxis.y / det, dty = uAxis.x / det;
  const float s0 = -(dsx * origin.x + dsy * origin.y) - 0.5f, t0 = -(dtx * origin.x + dty * origin.y) - 0.5f;
  // Texel-centre coordinates that read only real texels: [0, size - 1).
  const float sMax = static_cast<float>(width - 1), tMax = static_cast<float>(height - 1);
  // Beyond the texels that hold anything every sample is clear: those pixels are not walked. A
  // texel more on each side than the samples that reach them, so rounding never cuts one off.
  float sLo = 0.0f, sHi = sMax, tLo = 0.0f, tHi = tMax;
  if (used) {
    if (used->w <= 0 || used->h <= 0) return;
    sLo = std::max(sLo, static_cast<float>(used->x - 2));
    sHi = std::min(sHi, static_cast<float>(used->x + used->w + 1));
    tLo = std::max(tLo, static_cast<float>(used->y - 2));
    tHi = std::min(tHi, static_cast<float>(used->y + used->h + 1));
  }
  auto* base = static_cast<uint8_t*>(target->pixels);
  const int pitch = target->pitch;
  const bool additive = blend == BlendMode::Additive;
  const uint32_t tr = tint.r + (tint.r >> 7), tg = tint.g + (tint.g >> 7), tb = tint.b + (tint.b >> 7);  // 0..256
#if defined(SILKLOOP_AVX2)
  const bool avx2 = wideSimd && HasAvx2();
  const uint32_t tints[3] = {tr, tg, tb};
#endif
  constexpr float kOne = 65536.0f;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128), k255 = _mm_set1_epi16(255);
  const __m128i tint16 =
      _mm_setr_epi16(static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb), 256, 0, 0, 0, 0);
#endif
  for (int j = j0; j < j1; ++j) {
    const float yc = static_cast<float>(j) + 0.5f;
    // The span of this row whose samples stay within [0, max) on both axes.
    float xl = static_cast<float>(cx0), xr = static_cast<float>(cx1);
    auto limit = [&](float slope, float at0, float lo, float hi) {
      // at0 + slope * x in [lo, hi)
      if (slope > 1e-12f) {
        xl = std::max(xl, (lo - at0) / slope);
        xr = std::min(xr, (hi - at0) / slope);
      } else if (slope < -1e-12f) {
        xl = std::max(xl, (hi - at0) / slope);
        xr = std::min(xr, (lo - at0) / slope);
      } else if (at0 < lo || at0 >= hi) {
        xr = xl;
      }
    };
    const float sRow = s0 + dsy * yc, tRow = t0 + dty * yc;
    limit(dsx, sRow, sLo, sHi);
    limit(dtx, tRow, tLo, tHi);
    if (!(xr > xl)) continue;
    int i0 = std::max(cx0, static_cast<int>(std::ceil(xl - 0.5f)));
    int i1 = std::min(cx1, static_cast<int>(std::ceil(xr - 0.5f)));
    if (i1 <= i0) continue;
    const float xc = static_cast<float>(i0) + 0.5f;
    auto fs = static_cast<int64_t>((sRow + dsx * xc) * kOne), ft = static_cast<int64_t>((tRow + dtx * xc) * kOne);
    const auto stepS = static_cast<int64_t>(dsx * kOne), stepT = static_cast<int64_t>(dtx * kOne);
    auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(j) * pitch) + i0;
#if defined(SILKLOOP_AVX2)
    if (avx2) {
      BlitRowAvx2(d, i1 - i0, sprite, width, height, stride, fs, ft, stepS, stepT, tints, additive);
      continue;
    }
#endif
    for (int i = i0; i < i1; ++i, ++d, fs += stepS, ft += stepT) {
      const int64_t si = fs >> 16, ti = ft >> 16;
      if (si < 0 || ti < 0 || si >= width - 1 || ti >= height - 1) continue;  // rounding at the span's ends
      const uint32_t* p = sprite + ti * stride + si;
      const uint32_t p00 = p[0], p10 = p[1], p01 = p[stride], p11 = p[stride + 1];
      if ((p00 | p10 | p01 | p11) == 0) continue;
      const int ws = static_cast<int>((fs >> 9) & 0x7F), wt = static_cast<int>((ft >> 9) & 0x7F);  // 7-bit weights
#if defined(__SSE2__)
      __m128i top = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)), _mm_cvtsi32_si128(static_cast<int>(p10))), zero);
      __m128i bottom = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p01)), _mm_cvtsi32_si128(static_cast<int>(p11))), zero);
      // Down, then across (lanes 0-3 the left texel, 4-7 the right one).
      __m128i col = _mm_add_epi16(
          top, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(bottom, top), _mm_set1_epi16(static_cast<short>(wt))), 7));
      __m128i right = _mm_srli_si128(col, 8);
      __m128i px = _mm_add_epi16(
          col, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, col), _mm_set1_epi16(static_cast<short>(ws))), 7));
      px = _mm_srli_epi16(_mm_mullo_epi16(px, tint16), 8);  // r g b a, tinted (alpha x 256 / 256)
      __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*d)), zero);
      if (additive) {
        px = _mm_and_si128(px, _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0));
        px = _mm_adds_epu16(px, dst);
      } else {
        __m128i ia = _mm_sub_epi16(k255, _mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)));
        __m128i keep = _mm_mullo_epi16(dst, ia);
        keep =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(keep, k128), _mm_srli_epi16(_mm_add_epi16(keep, k128), 8)), 8);
        px = _mm_add_epi16(px, keep);
      }
      *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(px, zero)));
#else
      uint32_t out = 0;
      const uint32_t tints[4] = {tr, tg, tb, 256};
      const uint32_t dst = *d;
      const uint32_t srcA = [&] {
        auto lerp = [](int a, int b, int w) { return a + (((b - a) * w) >> 7); };
        int c = 24;
        int top = lerp(static_cast<int>((p00 >> c) & 0xFF), static_cast<int>((p10 >> c) & 0xFF), ws);
        int bot = lerp(static_cast<int>((p01 >> c) & 0xFF), static_cast<int>((p11 >> c) & 0xFF), ws);
        return static_cast<uint32_t>(lerp(top, bot, wt));
      }();
      for (int k = 0; k < 4; ++k) {
        const int c = 8 * k;
        auto lerp = [](int a, int b, int w) { return a + (((b - a) * w) >> 7); };
        int left = lerp(static_cast<int>((p00 >> c) & 0xFF), static_cast<int>((p01 >> c) & 0xFF), wt);
        int rightV = lerp(static_cast<int>((p10 >> c) & 0xFF), static_cast<int>((p11 >> c) & 0xFF), wt);
        uint32_t v = (static_cast<uint32_t>(lerp(left, rightV, ws)) * tints[k]) >> 8;
        uint32_t under = (dst >> c) & 0xFF;
        if (additive)
          v = k == 3 ? under : v + under;
        else
          v += Div255(under * (255 - srcA));
        out |= std::min(v, 255u) << c;
      }
      *d = out;
#endif
    }
  }
}

namespace {

constexpr int kEnlarge = 4;  // AddEnlarged's factor

/// The small rows [tyBegin, tyEnd) whose blocks AddEnlarged draws for target rows
/// [rowBegin, rowEnd) (each also reads the rows next to it); empty when none.
void EnlargedRows(const SDL_Surface* target, const SDL_Rect& area, int sh, const SDL_Rect& smallUsed, int rowBegin,
                  int rowEnd, int& tyBegin, int& tyEnd) {
  const int r0 = std::max(smallUsed.y - 1, 0), r1 = std::min(smallUsed.y + smallUsed.h + 1, sh);
  const int64_t firstRow = static_cast<int64_t>(std::max(rowBegin, 0)) - area.y;
  const int64_t lastRow = static_cast<int64_t>(std::min(rowEnd, target->h)) - area.y;
  tyBegin = static_cast<int>(std::max<int64_t>(r0, firstRow >= 0 ? firstRow / kEnlarge : 0));
  tyEnd = static_cast<int>(std::min<int64_t>(r1, lastRow <= 0 ? 0 : (lastRow + kEnlarge - 1) / kEnlarge));
}

}  // namespace

void SoftwareRasterizer::AddHalos(SDL_Surface* target, const SDL_Rect& area, int smallWidth, int smallHeight,
                                  const Halo* halos, int count, const SDL_Rect& smallUsed, int rowBegin, int rowEnd) {
  if (!target || !target->pixels || smallWidth <= 0 || smallHeight <= 0) return;
  int tyBegin = 0, tyEnd = 0;
  EnlargedRows(target, area, smallHeight, smallUsed, rowBegin, rowEnd, tyBegin, tyEnd);
  if (tyEnd <= tyBegin) return;
  // The calling thread's small surface, kept for the next frame.
  struct Scratch {
    SDL_Surface* surface = nullptr;
    ~Scratch() {
      if (surface) SDL_FreeSurface(surface);
    }
  };
  thread_local Scratch scratch;
  if (!scratch.surface || scratch.surface->w != smallWidth || scratch.surface->h != smallHeight) {
    if (scratch.surface) SDL_FreeSurface(scratch.surface);
    scratch.surface = SDL_CreateRGBSurfaceWithFormat(0, smallWidth, smallHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scratch.surface) return;
  }
  SDL_Surface* small = scratch.surface;
  const int s0 = std::max(tyBegin - 1, 0), s1 = std::min(tyEnd + 1, smallHeight);
  const SDL_Rect rows{0, s0, smallWidth, s1 - s0};
  Clear(small, SDL_Color{0, 0, 0, 0}, rows);
  for (int i = 0; i < count; ++i)
    Glow(small, rows, halos[i].x, halos[i].y, halos[i].radius, halos[i].color, BlendMode::Additive);
  AddEnlarged(target, area, small, smallUsed, rowBegin, rowEnd);
}

void SoftwareRasterizer::AddEnlarged(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* small,
                                     const SDL_Rect& smallUsed, int rowBegin, int rowEnd) {
  if (!target || !small || !target->pixels || !small->pixels) return;
  constexpr int kF = kEnlarge;
  const int sw = small->w, sh = small->h;
  // Small columns and rows reached: the used ones and one beyond on each side.
  const int c0 = std::max(smallUsed.x - 1, 0), c1 = std::min(smallUsed.x + smallUsed.w + 1, sw);
  const int r0 = std::max(smallUsed.y - 1, 0), r1 = std::min(smallUsed.y + smallUsed.h + 1, sh);
  if (c1 <= c0 || r1 <= r0) return;
  // Each small pixel's centre sits at 1.5 within its block of 4: output pixel k of the block
  // blends the neighbours with eighths (3:5, 1:7 from the left or above; 7:1, 5:3 to the right
  // or below).
  static constexpr int kNear[kF] = {5, 7, 7, 5};
  const int cols = c1 - c0;
  std::vector<uint16_t> rows(static_cast<size_t>(cols + 2) * 4);  // vertically blended, x 8
  auto rowOf = [&](int y) {
    y = std::clamp(y, 0, sh - 1);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(small->pixels) +
                                             static_cast<ptrdiff_t>(y) * small->pitch);
  };
  // rows[1 + i] holds column c0 + i; rows[0] and rows[cols + 1] the neighbours beyond (the
  // edge columns again at the small picture's sides).
  const int before = std::max(c0 - 1, 0), after = std::min(c1, sw - 1);
  const int xLimit = std::min(target->w, area.x + area.w);
  // Small rows whose blocks reach the rows asked for (each output row is worked out alike
  // whichever rows are asked for).
  int tyBegin = 0, tyEnd = 0;
  EnlargedRows(target, area, sh, smallUsed, rowBegin, rowEnd, tyBegin, tyEnd);
#if defined(SILKLOOP_AVX2)
  const bool avx2 = wideSimd && HasAvx2();
#endif
  for (int ty = tyBegin; ty < tyEnd; ++ty) {
    for (int k = 0; k < kF; ++k) {
      const int y = area.y + ty * kF + k;
      if (y < std::max(rowBegin, 0) || y >= std::min(target->h, rowEnd) || y >= area.y + area.h) continue;
      const uint32_t* a = rowOf(ty);
      const uint32_t* b = rowOf(k < 2 ? ty - 1 : ty + 1);
      const int wn = kNear[k];
      bool any = spans::BlendRows(a + before, b + before, 1, wn, rows.data());
      any |= spans::BlendRows(a + c0, b + c0, cols, wn, rows.data() + 4);
      any |= spans::BlendRows(a + after, b + after, 1, wn, rows.data() + static_cast<ptrdiff_t>(cols + 1) * 4);
      if (!any) continue;
      auto* rowPixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    static_cast<ptrdiff_t>(y) * target->pitch);
#if defined(SILKLOOP_AVX2)
      if (avx2) {
        AddEnlargedRowAvx2(rowPixels, area.x + c0 * kF, xLimit, rows.data(), cols);
        continue;
      }
#endif
      spans::AddEnlargedRow(rowPixels, area.x + c0 * kF, xLimit, rows.data(), cols);
    }
  }
}

}  // namespace platform
