/*
 * Plain value types and helpers for 2D geometry, colour and angles, nearly all of them pure
 * functions that return new values. Public functions take angles in degrees and convert to radians
 * inside. Interpolation does not clamp its factor, so callers wanting 0..1 pass it through Clamp01
 * first.
 */
#pragma once
// Small 2D math shared by the whole host: vectors, colours, rectangles, angles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = kPi / 180.0f;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison with no tolerance, so results of different calculations may differ by
  // rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // A vector of near-zero length gives (0, 0) instead of dividing by almost nothing; (3, 4) has
    // length 5 and gives (0.6, 0.8).
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when `b` lies counter-clockwise from `a` with y up: (1, 0) and (0, 1) give 1, swapped
  // they give -1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // A factor outside 0..1 extrapolates: from (0, 0) to (2, 0), t = 1.5 gives (3, 0).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  /// Mirror `v` about the line with unit normal `n`.
  static constexpr Vec2 Reflect(Vec2 v, Vec2 n) { return v - n * (2.0f * Dot(v, n)); }
  /// Rotate by `degrees` counter-clockwise.
  static Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Turning (1, 0) by 90 degrees gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color&) const = default;
  /// From 0xRRGGBB, with alpha 0..1.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    // The masks drop bits above the low 24. 0xFF8000 becomes red 1, green 128/255 (about 0.502)
    // and blue 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Multiplies per channel, alpha included, so White leaves a colour unchanged.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  // Points on all four edges count as inside.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

/// Axis-aligned bounding box in world units.
struct Aabb {
  // Starts inside out, so the first Add sets both corners to that point, and Valid stays false
  // until then.
  Vec2 min{1e30f, 1e30f};
  Vec2 max{-1e30f, -1e30f};
  constexpr void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  constexpr bool Valid() const { return min.x <= max.x && min.y <= max.y; }
  constexpr bool Overlaps(const Aabb& o) const {
    // Boxes that merely touch also overlap, because the comparisons include equality.
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// Signed shortest difference from `a` to `b` in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
  // fmod keeps the sign of b - a and leaves a value between -360 and 360, so one correction is
  // enough. From 350 to 10, -340 becomes 20; from 10 to 350, 340 becomes -20. Exactly -180 becomes
  // 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace platform
