#pragma once
// Tessellates fills, strokes and glows into coloured triangles in output pixels, ready for one
// SDL_RenderGeometry call. Edges get a one-pixel fringe fading to transparent so that shapes look
// smooth without multisampling. Scratch buffers are kept between frames (no per-shape
// allocations once warm).
#include <SDL2/SDL_render.h>

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GeometryBatch {
 public:
  /// Width of the soft edge in pixels.
  static constexpr float kFringe = 1.0f;

  static constexpr int kMaxCircleSegments = 256;
  /// Sides of a circle of `radiusPixels` so that no chord strays more than a quarter pixel.
  static int CircleSegments(float radiusPixels);
  /// The corners of a unit circle with `segments` sides (6 to 256): corner i is
  /// (cos(step * i), sin(step * i)) with step = 2 pi / segments, worked out once per count
  /// (on the drawing thread) and read from then on.
  static const Vec2* UnitCircle(int segments);

  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  bool Empty() const { return indices_.empty(); }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  /// One plain triangle (no fringe).
  void Triangle(Vec2 a, SDL_Color ca, Vec2 b, SDL_Color cb, Vec2 c, SDL_Color cc);
  /// A convex outline, fan-filled, with a soft edge.
  void FillConvex(const Vec2* points, int count, SDL_Color color);
  /// Any outline (concave, self-crossing) filled with the even-odd rule, by horizontal slabs:
  /// every vertex and edge crossing starts a slab, the edges spanning a slab are sorted by x at
  /// its middle and paired into trapezoids.
  void FillEvenOdd(const Vec2* points, int count, SDL_Color color);
  void FillCircle(Vec2 center, float radius, SDL_Color color);
  /// A stroke of per-point half widths and colours. Joins are mitred up to twice the half
  /// width, round beyond; open ends are butt or round.
  void Stroke(const Vec2* points, const float* halfWidths, const SDL_Color* colors, int count, bool closed,
              bool roundCaps);
  /// A glow's rings (fractions of its radius) and the alpha at each: (1 - t)^2, soft in the
  /// middle, no visible rim; linear between rings.
  static constexpr int kGlowRings = 6;
  static constexpr float kGlowRadii[kGlowRings] = {0.0f, 0.15f, 0.35f, 0.55f, 0.75f, 1.0f};
  static constexpr float kGlowProfile[kGlowRings] = {1.0f, 0.7225f, 0.4225f, 0.2025f, 0.0625f, 0.0f};

  /// A radial glow: `color` at the centre fading smoothly to transparent at `radius`.
  void Glow(Vec2 center, float radius, SDL_Color color);
  /// A disc whose alpha follows `profile` (count rings from centre to edge, values 0..1 scale
  /// the colour's alpha); used for point lights. `sidesForRadius` (when > 0) picks the number of
  /// sides in place of `radius` (a disc drawn small and enlarged keeps the sides of its
  /// enlarged size).
  void RadialProfile(Vec2 center, float radius, SDL_Color color, const float* profile, const float* ringRadii,
                     int rings, float sidesForRadius = 0.0f);

 private:
  int Add(Vec2 p, SDL_Color c);
  void Tri(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  void Quad(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  /// Soft edge outside a closed outline (`outwardSign` picks the side).
  void Fringe(const Vec2* points, int count, SDL_Color color, float outwardSign);
  void Fan(Vec2 center, Vec2 from, float sweep, float radius, SDL_Color color, int centerIndex);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;

  // Scratch for the even-odd fill and strokes.
  struct Edge {
    float yTop, yBottom, xTop, slope;
  };
  std::vector<Edge> edges_;
  std::vector<float> ys_;
  std::vector<int> active_;
  std::vector<std::pair<float, int>> order_;
  std::vector<Vec2> clean_;
  std::vector<float> cleanWidth_;
  std::vector<SDL_Color> cleanColor_;
};

}  // namespace platform
