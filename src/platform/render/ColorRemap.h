#pragma once
// A colour remap of the finished frame, built from pairs of colours: each pair's `from` becomes
// its `to`, and colours on the way from the background to `from` (antialiased edges, fades, glows
// over the night) move in proportion, so a meaning keeps one colour however faint it is drawn.
// Colours whose direction from the background is far from every pair's are left as they are;
// pairs whose `from` equals their `to` hold their colours in place against their neighbours.
//
// The remap is kept as a table of 32 x 32 x 32 colour shifts (the shift, not the colour, is
// looked up, so untouched colours stay exact and there is no banding). Applying it costs one
// table look-up per pixel. The table is built by the first Apply (a few milliseconds), so a
// remap that is made at start-up but never switched on costs nothing; Apply may be called from
// several threads.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class ColorRemap {
 public:
  struct Pair {
    Color from;
    Color to;
  };
  /// `background`: the colour every direction is measured from (the night). `reach`: how far
  /// (1 - cosine of the angle between directions) a pair pulls its neighbours.
  ColorRemap(std::vector<Pair> pairs, Color background, float reach = 0.06f);

  /// The colour `c` (opaque, 0..1 channels) as the remap shows it, computed exactly.
  Color Map(Color c) const;
  /// In place over rows of RGBA bytes (alpha left alone): `pitch` bytes from one row to the
  /// next.
  void Apply(uint8_t* rgba, int width, int height, int pitch) const;
  const std::vector<Pair>& pairs() const { return pairs_; }

 private:
  static constexpr int kBits = 5;
  static constexpr int kSide = 1 << kBits;
  Color Shift(Color c) const;
  void BuildTable() const;
  std::vector<Pair> pairs_;
  Color background_;
  float reach_;
  mutable std::once_flag built_;
  mutable std::vector<int16_t> shift_;  // kSide^3 x 3, in 1/255 steps; built by the first Apply
};

}  // namespace platform
