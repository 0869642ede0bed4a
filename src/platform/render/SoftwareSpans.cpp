// The inner loops stay fast in debug builds too (tests and headless runs draw every frame).
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
#include "platform/render/SoftwareSpans.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::spans {
namespace {

// Blends one row of RGBA32 pixels at a time in integer arithmetic. The SSE2 functions take whole
// groups of pixels and hand the leftover ones, and spans whose values could leave 32 bits, to
// their namesakes in `scalar`, so a change to the rounding on one side must be made on the other
// too or the bytes part. Ramps carry 16.16 fixed-point values that are clamped only when read.
// Enlarging takes two steps: BlendRows mixes two small rows into `columns`, then AddEnlargedRow
// mixes those sideways and adds them to the target. Nothing is kept between calls.
inline uint32_t Channel(int64_t x) { return static_cast<uint32_t>(std::clamp<int64_t>(x >> 16, 0, 255)); }

// The centre of output pixel 0 lies 1/8 into its column and the column's own centre 4/8 in, so it
// is 3/8 away and takes 5 parts of its own column and 3 of the neighbour's. Pixel 1 is 1/8 away: 7
// and 1.
constexpr int kNear[4] = {5, 7, 7, 5};  // eighths of a column for its own 4 output pixels

#if defined(__SSE2__)
// Lanes255 on eight 16-bit lanes: (x + (x >> 8) + 128) >> 8.
inline __m128i Lanes255(__m128i x) {
  // The largest product, 255 x 255 = 65025, gives 65025 + 254 + 128 = 65407, which still fits an
  // unsigned 16-bit lane; a larger input could wrap.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(128)), 8);
}

/// Two pixels (eight 16-bit lanes) of source `src` (alpha lanes 255) over `dst`, each pixel's
/// alpha in all four of its lanes: BlendOver's sums (alpha 0 keeps the pixel, 255 replaces it).
inline __m128i Over16(__m128i src, __m128i alpha, __m128i dst) {
  // The two weights sum to 255, so the sum of both products never exceeds 65025, the range
  // Lanes255 needs.
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return Lanes255(_mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(dst, ia)));
}

/// Four pixels' alphas (bytes 0..255 in the low four 16-bit lanes of `a4`) spread over two
/// registers of pixel lanes: pixels 0-1 and 2-3.
inline void Spread(__m128i a4, __m128i* lo, __m128i* hi) {
  // Doubling twice turns a0 a1 a2 a3 into a0 a0 a1 a1 and so on, then into four copies of each,
  // one for every channel of its pixel.
  const __m128i pairs = _mm_unpacklo_epi16(a4, a4);
  *lo = _mm_unpacklo_epi32(pairs, pairs);
  *hi = _mm_unpackhi_epi32(pairs, pairs);
}

/// Four pixels of one colour (`src16`: r g b and 255 or, additive, 0, twice) at four alphas.
inline void Quad(uint32_t* d, __m128i src16, __m128i a4, bool additive) {
  const __m128i zero = _mm_setzero_si128();
  __m128i alo, ahi;
  Spread(a4, &alo, &ahi);
  const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  __m128i out;
  // Additive sources carry 0 in the alpha lane, so the saturating byte add leaves the target's
  // alpha as it was.
  if (additive) {
    out = _mm_adds_epu8(px,
                        _mm_packus_epi16(Lanes255(_mm_mullo_epi16(src16, alo)), Lanes255(_mm_mullo_epi16(src16, ahi))));
  } else {
    out = _mm_packus_epi16(Over16(src16, alo, _mm_unpacklo_epi8(px, zero)),
                           Over16(src16, ahi, _mm_unpackhi_epi8(px, zero)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}

/// The 16.16 values stay within 32 bits over the whole span (a steep sliver's may not: those
/// take the plain loop, which clamps on 64 bits).
inline bool Fits32(int64_t v, int64_t step, int n) {
  // Start and total travel each stay below 2^30, so their sum stays below 2^31. The 4 extra steps
  // cover the vector lanes, which run up to three pixels ahead and are advanced once more after
  // the last group.
  constexpr int64_t kLimit = int64_t{1} << 30;
  return std::llabs(v) < kLimit && std::llabs(step) * (n + 4) < kLimit;
}

// The 16-bit lanes follow the byte order of the pixel in memory, R first, so they line up with
// target pixels widened by unpacking.
inline __m128i Color16(uint32_t r, uint32_t g, uint32_t b, bool additive) {
  const auto lane = static_cast<short>(additive ? 0 : 255);
  return _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane,
                        static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), lane);
}
#endif

}  // namespace

namespace scalar {

void Uniform(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool additive) {
  if (additive)
    for (int i = 0; i < n; ++i) BlendAdd(d + i, r, g, b, a);
  else
    for (int i = 0; i < n; ++i) BlendOver(d + i, r, g, b, a);
}

void AlphaRamp(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va, int64_t step, bool additive) {
  if (additive)
    for (int i = 0; i < n; ++i, va += step) BlendAdd(d + i, r, g, b, Channel(va));
  else
    for (int i = 0; i < n; ++i, va += step) BlendOver(d + i, r, g, b, Channel(va));
}

void Gradient(uint32_t* d, int n, const int64_t v[4], const int64_t step[4], bool additive) {
  // Works on a copy because the caller's start values are const. The running values are not
  // clamped, so a channel that overshoots 255 or dips below 0 comes back at the right pixel.
  int64_t x[4] = {v[0], v[1], v[2], v[3]};
  for (int i = 0; i < n; ++i) {
    if (additive)
      BlendAdd(d + i, Channel(x[0]), Channel(x[1]), Channel(x[2]), Channel(x[3]));
    else
      BlendOver(d + i, Channel(x[0]), Channel(x[1]), Channel(x[2]), Channel(x[3]));
    for (int k = 0; k < 4; ++k) x[k] += step[k];
  }
}

bool BlendRows(const uint32_t* a, const uint32_t* b, int n, int wn, uint16_t* columns) {
  const int wo = 8 - wn;
  bool any = false;
  for (int k = 0; k < n; ++k, columns += 4) {
    for (int ch = 0; ch < 3; ++ch) {
      const uint32_t va = (a[k] >> (8 * ch)) & 0xFFu, vb = (b[k] >> (8 * ch)) & 0xFFu;
      // At most 255 x 8 = 2040. The division by 8 is left to AddEnlargedRow, so rounding happens
      // once, after both directions.
      columns[ch] = static_cast<uint16_t>(va * wn + vb * wo);
      any |= columns[ch] != 0;
    }
    // The SSE2 AddEnlargedRow tests and adds all four lanes, so a value here would defeat its skip
    // of empty columns and could change the target's alpha.
    columns[3] = 0;
  }
  return any;
}

void AddEnlargedRow(uint32_t* row, int x0, int limit, const uint16_t* columns, int n) {
  for (int i = 0; i < n; ++i) {
    // Index i holds column i - 1, so this is the left neighbour and column i itself sits four
    // lanes further on.
    const uint16_t* left = columns + static_cast<ptrdiff_t>(i) * 4;
    const uint16_t* mid = left + 4;
    const uint16_t* right = left + 8;
    if ((mid[0] | mid[1] | mid[2] | left[0] | left[1] | left[2] | right[0] | right[1] | right[2]) == 0) continue;
    for (int j = 0; j < 4; ++j) {
      const int x = x0 + 4 * i + j;
      // Checked per pixel, so a column that straddles either end of the row still draws the part
      // inside.
      if (x < 0 || x >= limit) continue;
      const uint16_t* o = j < 2 ? left : right;
      const int hn = kNear[j], ho = 8 - hn;
      auto* d = reinterpret_cast<uint8_t*>(row + x);
      for (int ch = 0; ch < 3; ++ch) {
        // Both directions have weights that sum to 8, hence the shift by 6 (8 x 8 = 64), with 32
        // to round. A full column (2040) beside an empty one gives pixel 0 (2040 x 5 + 32) >> 6 =
        // 159.
        const uint32_t v = (static_cast<uint32_t>(mid[ch]) * hn + static_cast<uint32_t>(o[ch]) * ho + 32) >> 6;
        d[ch] = static_cast<uint8_t>(std::min(255u, d[ch] + v));
      }
    }
  }
}

}  // namespace scalar

#if defined(__SSE2__)

void Uniform(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool additive) {
  if (a == 0 || n <= 0) return;
  // Opaque source-over is a plain fill. Additive cannot take this way, since it must still add to
  // what is below.
  if (!additive && a >= 255) {
    std::fill(d, d + n, r | (g << 8) | (b << 16) | 0xFF000000u);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i a16 = _mm_set1_epi16(static_cast<short>(a));
  const __m128i src16 = Color16(r, g, b, additive);
  int i = 0;
  if (additive) {
    // The amount added does not depend on the target, so it is worked out once; packing the
    // two-pixel register with itself makes four pixels.
    const __m128i add16 = Lanes255(_mm_mullo_epi16(src16, a16));
    const __m128i add = _mm_packus_epi16(add16, add16);
    for (; i + 4 <= n; i += 4) {
      auto* p = reinterpret_cast<__m128i*>(d + i);
      _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), add));
    }
  } else {
    // src x a is the same for every pixel; only the part kept from below varies.
    const __m128i srcA = _mm_mullo_epi16(src16, a16);
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; i + 4 <= n; i += 4) {
      auto* p = reinterpret_cast<__m128i*>(d + i);
      const __m128i px = _mm_loadu_si128(p);
      // With colour 200 at alpha 128 over 100: 25600 + 100 x 127 = 38300, and (38300 + 149 + 128)
      // >> 8 = 150.
      const __m128i lo = Lanes255(_mm_add_epi16(srcA, _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), ia)));
      const __m128i hi = Lanes255(_mm_add_epi16(srcA, _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), ia)));
      _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
    }
  }
  // Blends the last 0 to 3 pixels.
  scalar::Uniform(d + i, n - i, r, g, b, a, additive);
}

void AlphaRamp(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va, int64_t step, bool additive) {
  if (n <= 0) return;
  // Must come before the casts to int below, which would cut off larger values.
  if (!Fits32(va, step, n)) {
    scalar::AlphaRamp(d, n, r, g, b, va, step, additive);
    return;
  }
  const __m128i src16 = Color16(r, g, b, additive);
  const auto s = static_cast<int>(step);
  // Lanes hold the alphas of pixels i to i + 3, so each turn of the loop advances all of them by
  // four steps.
  __m128i v = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(va)), _mm_setr_epi32(0, s, 2 * s, 3 * s));
  const __m128i step4 = _mm_set1_epi32(4 * s);
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  int i = 0;
  for (; i + 4 <= n; i += 4, v = _mm_add_epi32(v, step4)) {
    const __m128i shifted = _mm_srai_epi32(v, 16);
    // Fits32 keeps the shifted values within signed 16 bits, so the pack loses nothing and the
    // clamp to 0..255 matches Channel. Only the low four lanes are used by Spread.
    const __m128i a4 = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(shifted, shifted), zero), k255);
    Quad(d + i, src16, a4, additive);
  }
  // Restarts the ramp at pixel i from the 64-bit start value, which is the value the next vector
  // lane would have held.
  scalar::AlphaRamp(d + i, n - i, r, g, b, va + static_cast<int64_t>(i) * step, step, additive);
}

void Gradient(uint32_t* d, int n, const int64_t v[4], const int64_t step[4], bool additive) {
  if (n <= 0) return;
  // One channel out of range sends the whole span to the plain loop, since all four share a
  // register.
  for (int k = 0; k < 4; ++k)
    if (!Fits32(v[k], step[k], n)) {
      scalar::Gradient(d, n, v, step, additive);
      return;
    }
  const __m128i s1 = _mm_setr_epi32(static_cast<int>(step[0]), static_cast<int>(step[1]), static_cast<int>(step[2]),
                                    static_cast<int>(step[3]));
  const __m128i s2 = _mm_add_epi32(s1, s1);
  // `v0` holds r, g, b, a of the even pixel and `v1` those of the odd one after it, so both move
  // by two steps a turn.
  __m128i v0 =
      _mm_setr_epi32(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
  __m128i v1 = _mm_add_epi32(v0, s1);
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  // Over: the source's alpha lane reads 255 (BlendOver's); additive: 0 (its alpha is kept).
  const __m128i rgb = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i alphaLane = additive ? zero : _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  int i = 0;
  for (; i + 2 <= n; i += 2, d += 2, v0 = _mm_add_epi32(v0, s2), v1 = _mm_add_epi32(v1, s2)) {
    const __m128i c =
        _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(_mm_srai_epi32(v0, 16), _mm_srai_epi32(v1, 16)), zero), k255);
    // Copies each pixel's alpha, its fourth lane, over all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i src = _mm_or_si128(_mm_and_si128(c, rgb), alphaLane);
    auto* p = reinterpret_cast<__m128i*>(d);
    const __m128i px = _mm_unpacklo_epi8(_mm_loadl_epi64(p), zero);
    // The additive sum may reach 510 in its 16-bit lane; the pack to bytes below saturates it at
    // 255.
    const __m128i out = additive ? _mm_adds_epu16(px, Lanes255(_mm_mullo_epi16(src, alpha))) : Over16(src, alpha, px);
    _mm_storel_epi64(p, _mm_packus_epi16(out, zero));
  }
  // At most one pixel is left. `d` has already moved along with the loop, so it is passed as it
  // stands, while the channel values are stepped on from the start of the span.
  if (i < n) {
    int64_t rest[4];
    for (int k = 0; k < 4; ++k) rest[k] = v[k] + static_cast<int64_t>(i) * step[k];
    scalar::Gradient(d, n - i, rest, step, additive);
  }
}

bool BlendRows(const uint32_t* a, const uint32_t* b, int n, int wn, uint16_t* columns) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i rgb = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i wa = _mm_set1_epi16(static_cast<short>(wn)), wb = _mm_set1_epi16(static_cast<short>(8 - wn));
  __m128i any = zero;
  int k = 0;
  for (; k + 2 <= n; k += 2, columns += 8) {
    const __m128i pa = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + k)), zero);
    const __m128i pb = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + k)), zero);
    // The mask clears the alpha lanes, so a target pixel with alpha but no colour does not count
    // as lit in `any`.
    const __m128i o = _mm_and_si128(_mm_add_epi16(_mm_mullo_epi16(pa, wa), _mm_mullo_epi16(pb, wb)), rgb);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns), o);
    any = _mm_or_si128(any, o);
  }
  bool found = _mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) != 0xFFFF;
  // The call also writes the last pixel's lanes, so it has to run even when `found` is already
  // true. `columns` has been advanced to that pixel by the loop.
  if (k < n) found |= scalar::BlendRows(a + k, b + k, n - k, wn, columns);
  return found;
}

void AddEnlargedRow(uint32_t* row, int x0, int limit, const uint16_t* columns, int n) {
  const __m128i k32 = _mm_set1_epi16(32);
  // Output pixels 0-1 of a column blend with the left neighbour, 2-3 with the right one.
  const __m128i nearLo = _mm_setr_epi16(5, 5, 5, 5, 7, 7, 7, 7), otherLo = _mm_setr_epi16(3, 3, 3, 3, 1, 1, 1, 1);
  const __m128i nearHi = _mm_setr_epi16(7, 7, 7, 7, 5, 5, 5, 5), otherHi = _mm_setr_epi16(1, 1, 1, 1, 3, 3, 3, 3);
  for (int i = 0; i < n; ++i) {
    const uint16_t* left = columns + static_cast<ptrdiff_t>(i) * 4;
    const int x = x0 + 4 * i;
    // The vector form stores four pixels at once, so a column that is not wholly inside the row
    // goes to the plain form, which tests each pixel. Passing `left` with a count of 1 keeps both
    // neighbours in reach.
    if (x < 0 || x + 4 > limit) {
      scalar::AddEnlargedRow(row, x, limit, left, 1);
      continue;
    }
    uint64_t l, m, r;
    std::memcpy(&l, left, 8);
    std::memcpy(&m, left + 4, 8);
    std::memcpy(&r, left + 8, 8);
    // The alpha lanes are 0 by BlendRows, so this tests the colours alone; with all of them 0 the
    // rounding term shifts away and nothing would be added.
    if ((l | m | r) == 0) continue;
    const __m128i mid = _mm_set1_epi64x(static_cast<long long>(m));
    // The sums reach at most 2040 x 8 + 32 = 16352, well inside 16 bits.
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(mid, nearLo),
                                    _mm_mullo_epi16(_mm_set1_epi64x(static_cast<long long>(l)), otherLo)),
                      k32),
        6);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(mid, nearHi),
                                    _mm_mullo_epi16(_mm_set1_epi64x(static_cast<long long>(r)), otherHi)),
                      k32),
        6);
    auto* p = reinterpret_cast<__m128i*>(row + x);
    _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), _mm_packus_epi16(lo, hi)));
  }
}

#else

// Without SSE2 the public functions simply forward to the plain forms, so callers need not know
// which is in use.
void Uniform(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool additive) {
  scalar::Uniform(d, n, r, g, b, a, additive);
}
void AlphaRamp(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, int64_t va, int64_t step, bool additive) {
  scalar::AlphaRamp(d, n, r, g, b, va, step, additive);
}
void Gradient(uint32_t* d, int n, const int64_t v[4], const int64_t step[4], bool additive) {
  scalar::Gradient(d, n, v, step, additive);
}
bool BlendRows(const uint32_t* a, const uint32_t* b, int n, int wn, uint16_t* columns) {
  return scalar::BlendRows(a, b, n, wn, columns);
}
void AddEnlargedRow(uint32_t* row, int x0, int limit, const uint16_t* columns, int n) {
  scalar::AddEnlargedRow(row, x0, limit, columns, n);
}

#endif

}  // namespace platform::spans
