#include "platform/render/ColorRemap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

struct V3 {
  float x, y, z;
};
V3 Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

ColorRemap::ColorRemap(std::vector<Pair> pairs, Color background, float reach)
    : pairs_(std::move(pairs)), background_(background), reach_(std::max(reach, 1e-4f)) {}

void ColorRemap::BuildTable() const {
  shift_.resize(static_cast<size_t>(kSide * kSide * kSide) * 3);
  size_t i = 0;
  for (int r = 0; r < kSide; ++r)
    for (int g = 0; g < kSide; ++g)
      for (int b = 0; b < kSide; ++b) {
        // The centre of the cell in 8-bit steps.
        auto centre = [](int k) { return (static_cast<float>(k << (8 - kBits)) + 3.5f) / 255.0f; };
        Color s = Shift({centre(r), centre(g), centre(b), 1.0f});
        shift_[i++] = static_cast<int16_t>(std::lround(s.r * 255.0f));
        shift_[i++] = static_cast<int16_t>(std::lround(s.g * 255.0f));
        shift_[i++] = static_cast<int16_t>(std::lround(s.b * 255.0f));
      }
}

// Each pair reaches the colours whose direction from the background lies within `reach` of its
// own (1 - cosine), fading out towards that edge; how strongly the colour moves is the strongest
// of those windows. Where the windows overlap the shifts are blended by inverse squared distance,
// so at a pair's own direction that pair's shift is the one taken, and neighbouring pairs
// (those that hold their colour included) never dilute it. Each shift is scaled by how far
// along the pair's direction the colour lies (a fade towards the background moves less).
Color ColorRemap::Shift(Color c) const {
  const V3 v = Sub(c, background_);
  const float vv = Dot(v, v);
  if (vv < 1e-8f) return {0, 0, 0, 0};
  float strength = 0.0f, total = 0.0f;
  V3 shift{0, 0, 0};
  for (const Pair& p : pairs_) {
    const V3 f = Sub(p.from, background_);
    const float ff = Dot(f, f);
    if (ff < 1e-8f) continue;
    const float along = Dot(v, f);
    if (along <= 0.0f) continue;
    const float apart = std::max(0.0f, 1.0f - along / std::sqrt(vv * ff));
    const float w = std::clamp(1.0f - apart / reach_, 0.0f, 1.0f);
    if (w <= 0.0f) continue;
    strength = std::max(strength, w * w * (3.0f - 2.0f * w));
    const float weight = w / (apart * apart + 1e-9f);
    const float k = std::min(along / ff, 1.25f);  // how far along the pair's direction
    const V3 d = Sub(p.to, p.from);
    shift = {shift.x + weight * k * d.x, shift.y + weight * k * d.y, shift.z + weight * k * d.z};
    total += weight;
  }
  if (total <= 0.0f) return {0, 0, 0, 0};
  const float scale = strength / total;
  return {shift.x * scale, shift.y * scale, shift.z * scale, 0.0f};
}

Color ColorRemap::Map(Color c) const {
  Color s = Shift(c);
  return {Clamp01(c.r + s.r), Clamp01(c.g + s.g), Clamp01(c.b + s.b), c.a};
}

void ColorRemap::Apply(uint8_t* rgba, int width, int height, int pitch) const {
  std::call_once(built_, [this] { BuildTable(); });
  constexpr int drop = 8 - kBits;
  for (int y = 0; y < height; ++y) {
    uint8_t* p = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x, p += 4) {
      const size_t cell = ((static_cast<size_t>(p[0] >> drop) * kSide + (p[1] >> drop)) * kSide + (p[2] >> drop)) * 3;
      const int16_t* s = &shift_[cell];
      if ((s[0] | s[1] | s[2]) == 0) continue;
      p[0] = static_cast<uint8_t>(std::clamp(p[0] + s[0], 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(p[1] + s[1], 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(p[2] + s[2], 0, 255));
    }
  }
}

}  // namespace platform
