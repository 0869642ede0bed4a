#pragma once
// The software rasteriser's inner loops, one row of pixels at a time (RGBA32 words: R | G << 8 |
// B << 16 | A << 24). Each has a plain form (any machine, the web build) in `scalar` and, where
// SSE2 is there (all of x86-64), one that does several pixels at once with the same integer
// sums: both give the same bytes.
#include <cstdint>

namespace platform::spans {

inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

/// Two channels divided by 255 at once, in 16-bit lanes (each lane below 65025 + 255).
inline uint32_t Lanes255(uint32_t x) { return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu; }

#if defined(__GNUC__)
#define SILKLOOP_SPAN_INLINE inline __attribute__((always_inline))
#else
#define SILKLOOP_SPAN_INLINE inline
#endif

/// Straight source-over (as SDL_BLENDMODE_BLEND) of one pixel.
SILKLOOP_SPAN_INLINE void BlendOver(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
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

/// Colour times alpha added to one pixel (saturating), its alpha left alone.
SILKLOOP_SPAN_INLINE void BlendAdd(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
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

/// `n` pixels from `d` blended with one colour (over, or additive).
void Uniform(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool additive);
/// One colour whose alpha steps along the row: pixel i's alpha is clamp((va + i * step) >> 16,
/// 0, 255).
void AlphaRamp(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va, int64_t step, bool additive);
/// Every channel (r, g, b, a) stepping along the row, each as AlphaRamp's alpha.
void Gradient(uint32_t* d, int n, const int64_t v[4], const int64_t step[4], bool additive);
/// `columns[k] = a[k] * wn + b[k] * wo` for `n` pixels, colour only (four 16-bit lanes a pixel,
/// the alpha lane 0), `wn + wo == 8`. True when any lane is not 0.
bool BlendRows(const uint32_t* a, const uint32_t* b, int n, int wn, uint16_t* columns);
/// Adds a row of 4x-enlarged pixels to `row` (saturating, colour only): `columns` holds `n + 2`
/// BlendRows results (column k - 1 at index k, so the neighbours of the first and last are
/// there); column k covers output pixels `x0 + 4k` to `x0 + 4k + 3`, blended with its left or
/// right neighbour in eighths (3:5, 1:7, 7:1, 5:3). Output pixels at `limit` and beyond (or
/// before 0) are left alone.
void AddEnlargedRow(uint32_t* row, int x0, int limit, const uint16_t* columns, int n);

namespace scalar {
void Uniform(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool additive);
void AlphaRamp(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va, int64_t step, bool additive);
void Gradient(uint32_t* d, int n, const int64_t v[4], const int64_t step[4], bool additive);
bool BlendRows(const uint32_t* a, const uint32_t* b, int n, int wn, uint16_t* columns);
void AddEnlargedRow(uint32_t* row, int x0, int limit, const uint16_t* columns, int n);
}  // namespace scalar

}  // namespace platform::spans
