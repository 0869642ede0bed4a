/*
 * Turns lists of vector shapes in local units into DrawContext fills, strokes and glows. Draw
 * builds an affine frame from the transform, paints the leading glows directly, then offers the
 * remaining shapes to DrawLook under a hash key and local bounds; if that returns false it paints
 * them itself. The split point, key and bounds are kept between frames: dirty_ renews all three,
 * and a changed stroke factor renews the bounds alone. PaintLook relies on the split point, so
 * Draw must have run since the last change. PaintShapes does the geometry, mapping points through
 * the frame while stroke widths and glow radii follow its mean scale.
 */
#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/render/GeometryBatch.h"

namespace platform {
namespace {

// The FNV-1a hash, fed field by field.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the float's bytes, so 0.0 and -0.0 give different keys although they compare equal.
  void F(float v) { Bytes(&v, sizeof v); }
  void V(Vec2 v) {
    F(v.x);
    F(v.y);
  }
  void I(int v) { Bytes(&v, sizeof v); }
};

// The points stay in local space; the caller maps them through its frame, which turns the circle
// into an ellipse when the axes differ.
void CirclePoints(Vec2 center, float radius, int segs, std::vector<Vec2>& out) {
  out.clear();
  const Vec2* unit = GeometryBatch::UnitCircle(segs);
  for (int i = 0; i < segs; ++i) out.push_back(center + unit[i] * radius);
}

// Corner arcs run from the +x, +y corner, each covering a quarter turn with perCorner + 1 points.
// The radius is held to half the shorter side, and a negative or non-finite one becomes 0, leaving
// four plain corners. A size of 4 x 2 with radius 5 gets r = 1 and arc centres at (1, 0) and (-1,
// 0), a capsule.
void RoundedRectPoints(Vec2 center, Vec2 size, float radius, int perCorner, std::vector<Vec2>& out) {
  out.clear();
  float hw = 0.5f * std::fabs(size.x), hh = 0.5f * std::fabs(size.y);
  float r = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(hw, hh));
  const Vec2 corners[4] = {{hw - r, hh - r}, {-(hw - r), hh - r}, {-(hw - r), -(hh - r)}, {hw - r, -(hh - r)}};
  if (r <= 0.0f) {
    for (Vec2 c : corners) out.push_back(center + c);
    return;
  }
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k <= perCorner; ++k) {
      float a = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(perCorner));
      out.push_back(center + corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
}

}  // namespace

VectorShape VectorShape::Circle(Vec2 center, float radius, Color color) {
  VectorShape s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = radius;
  s.color = color;
  return s;
}

VectorShape VectorShape::Ring(Vec2 center, float radius, float width, Color color) {
  VectorShape s = Circle(center, radius, color);
  s.filled = false;
  s.strokeWidth = width;
  return s;
}

VectorShape VectorShape::Polygon(std::vector<Vec2> points, Color color) {
  VectorShape s;
  s.kind = Kind::Polygon;
  s.points = std::move(points);
  s.color = color;
  return s;
}

VectorShape VectorShape::Outline(std::vector<Vec2> points, float width, Color color) {
  VectorShape s = Polygon(std::move(points), color);
  s.filled = false;
  s.strokeWidth = width;
  return s;
}

// Painting ignores the filled flag for this kind; closed decides whether the ends are joined.
VectorShape VectorShape::Line(std::vector<Vec2> points, float width, Color color, bool closed) {
  VectorShape s;
  s.kind = Kind::Stroke;
  s.points = std::move(points);
  s.strokeWidth = width;
  s.color = color;
  s.closed = closed;
  s.filled = false;
  return s;
}

// The corner radius is stored as given and limited to the size when the outline is built.
VectorShape VectorShape::RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color) {
  VectorShape s;
  s.kind = Kind::RoundedRect;
  s.center = center;
  s.size = size;
  s.radius = cornerRadius;
  s.color = color;
  return s;
}

VectorShape VectorShape::Glow(Vec2 center, float radius, Color color) {
  VectorShape s;
  s.kind = Kind::Glow;
  s.center = center;
  s.radius = radius;
  s.color = color;
  return s;
}

// Stops at the first other kind, so a glow lying above a core shape stays in the look and keeps
// its place in the order.
size_t ShapeRenderer::LeadingGlows() const {
  size_t n = 0;
  while (n < shapes_.size() && shapes_[n].kind == VectorShape::Kind::Glow) ++n;
  return n;
}

// Covers the shapes' own data but neither the material colour nor the transform, which DrawLook
// receives separately. A new field that changes how a shape is painted must be hashed here too.
uint64_t ShapeRenderer::LookKey(size_t from) const {
  Hasher k;
  // The cap on from keeps the unsigned subtraction from wrapping when from lies past the end.
  k.I(static_cast<int>(shapes_.size() - std::min(from, shapes_.size())));
  for (size_t i = from; i < shapes_.size(); ++i) {
    const VectorShape& s = shapes_[i];
    // The flags start at bit 3, so Kind values must stay below 8 to keep the bits apart.
    k.I(static_cast<int>(s.kind) | (s.filled ? 8 : 0) | (s.closed ? 16 : 0) | (s.roundCaps ? 32 : 0));
    k.F(s.color.r);
    k.F(s.color.g);
    k.F(s.color.b);
    k.F(s.color.a);
    k.F(s.strokeWidth);
    k.V(s.center);
    k.F(s.radius);
    k.V(s.size);
    // The point count goes in before the points, marking where one shape's data ends and the next
    // begins.
    k.I(static_cast<int>(s.points.size()));
    for (Vec2 p : s.points) k.V(p);
  }
  return k.h;
}

Aabb ShapeRenderer::LocalBounds(float strokeFactor, size_t from) const {
  Aabb box;
  auto add = [&](Vec2 c, float margin) {
    box.min = {std::min(box.min.x, c.x - margin), std::min(box.min.y, c.y - margin)};
    box.max = {std::max(box.max.x, c.x + margin), std::max(box.max.y, c.y + margin)};
  };
  for (size_t i = from; i < shapes_.size(); ++i) {
    const VectorShape& s = shapes_[i];
    // Mitred joins reach out up to the whole width.
    float stroke = s.filled && s.kind != VectorShape::Kind::Stroke ? 0.0f : std::fabs(s.strokeWidth) * strokeFactor;
    switch (s.kind) {
      case VectorShape::Kind::Circle:
        add(s.center, std::fabs(s.radius) + stroke);
        break;
      case VectorShape::Kind::Glow:
        add(s.center, std::fabs(s.radius) * strokeFactor);
        break;
      case VectorShape::Kind::RoundedRect:
        // Adding both opposite corners through min and max also handles a negative size.
        add(s.center + s.size * 0.5f, stroke);
        add(s.center - s.size * 0.5f, stroke);
        break;
      case VectorShape::Kind::Polygon:
      case VectorShape::Kind::Stroke:
        for (Vec2 p : s.points) add(p, stroke);
        break;
    }
  }
  return box;
}

void ShapeRenderer::Draw(DrawContext& ctx) {
  if (!(color.a > 0.0f) || shapes_.empty()) return;
  const Transform* t = transform();
  Affine2 f{t->TransformPoint({0, 0}), t->TransformVector({1, 0}), t->TransformVector({0, 1})};
  float det = Vec2::Cross(f.ex, f.ey);
  // A collapsed or non-finite frame draws nothing. Past this test both axis lengths are above
  // zero, so the division for strokeFactor holds. With scales 4 and 1 the factor is 2 / 1 = 2: a
  // stroke twice its local width in the world spans two widths along the unscaled axis.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f || !IsFinite(f.origin)) return;
  float lx = f.ex.Length(), ly = f.ey.Length();
  // Strokes and glows are as wide as the mean scale says, whatever the axis.
  float strokeFactor = std::sqrt(std::fabs(det)) / std::min(lx, ly);
  // Glows under the rest of the look are wide and faint: filled as they are (a glow fill is
  // cheaper per pixel than a sprite's), so the sprite holds only the look's core.
  if (dirty_) {
    lookFrom_ = LeadingGlows();
    lookKey_ = LookKey(lookFrom_);
    boundsKept_ = false;
    dirty_ = false;
  }
  const size_t lead = lookFrom_;
  Paint(ctx, f, color, 0, lead);
  if (lead == shapes_.size()) return;
  if (!boundsKept_ || strokeFactor != boundsFactor_) {
    bounds_ = LocalBounds(strokeFactor, lead);
    boundsFactor_ = strokeFactor;
    boundsKept_ = true;
  }
  if (ctx.DrawLook(lookKey_, bounds_, f, color, *this)) return;
  Paint(ctx, f, color, lead, shapes_.size());
}

// White keeps the shapes' own colours, so the result does not depend on the material's tint, which
// the key leaves out.
void ShapeRenderer::PaintLook(DrawContext& ctx, const Affine2& toUnits, float alpha) {
  Paint(ctx, toUnits, Color(1, 1, 1, alpha), lookFrom_, shapes_.size());
}

// scratch is overwritten for each outlined shape, so it must not be one of the shapes' own point
// lists. A to beyond the end is cut to the list.
void PaintShapes(DrawContext& ctx, const std::vector<VectorShape>& shapes, const Affine2& f, Color material,
                 size_t from, size_t to, std::vector<Vec2>& scratch) {
  if (from >= to) return;
  float det = Vec2::Cross(f.ex, f.ey);
  float lx = f.ex.Length(), ly = f.ey.Length();
  float meanScale = std::sqrt(std::fabs(det));
  // Axes equal in length and perpendicular within 0.1% keep a circle round, so FillCircle can take
  // it; otherwise its points are mapped one by one.
  bool uniform = std::fabs(lx - ly) <= 1e-3f * std::max(lx, ly) && std::fabs(Vec2::Dot(f.ex, f.ey)) <= 1e-3f * lx * ly;
  float upp = ctx.unitsPerPixel > 0 ? ctx.unitsPerPixel : 1.0f;
  auto segmentsFor = [&](float localRadius) {
    // Segments follow the radius in pixels along the longer axis: radius 0.5 at scale 2 with 0.01
    // units per pixel counts as 100 pixels.
    return GeometryBatch::CircleSegments(localRadius * std::max(lx, ly) / upp);
  };

  for (size_t i = from; i < to && i < shapes.size(); ++i) {
    const VectorShape& s = shapes[i];
    Color c = s.color * material;
    if (!(c.a > 0.0f)) continue;
    float width = s.strokeWidth * meanScale;
    switch (s.kind) {
      case VectorShape::Kind::Circle:
        if (!(s.radius > 0.0f)) break;
        if (s.filled && uniform) {
          ctx.FillCircle(f(s.center), s.radius * lx, c);
          break;
        }
        CirclePoints(s.center, s.radius, segmentsFor(s.radius), scratch);
        for (Vec2& p : scratch) p = f(p);
        if (s.filled)
          ctx.FillConvexPolygon(scratch, c);
        else
          ctx.Stroke(scratch, width, c, true);
        break;
      case VectorShape::Kind::Polygon:
        scratch.clear();
        for (Vec2 p : s.points) scratch.push_back(f(p));
        if (s.filled)
          ctx.FillPolygon(scratch, c);
        else
          ctx.Stroke(scratch, width, c, true);
        break;
      case VectorShape::Kind::Stroke:
        scratch.clear();
        for (Vec2 p : s.points) scratch.push_back(f(p));
        ctx.cap = s.roundCaps ? StrokeCap::Round : StrokeCap::Butt;
        ctx.Stroke(scratch, width, c, s.closed);
        // The cap is state on the shared context, so it is put back before later strokes use it.
        ctx.cap = StrokeCap::Butt;
        break;
      case VectorShape::Kind::RoundedRect: {
        int perCorner = std::max(2, segmentsFor(s.radius) / 4);
        RoundedRectPoints(s.center, s.size, s.radius, perCorner, scratch);
        for (Vec2& p : scratch) p = f(p);
        if (s.filled)
          ctx.FillConvexPolygon(scratch, c);
        else
          ctx.Stroke(scratch, width, c, true);
        break;
      }
      case VectorShape::Kind::Glow:
        // The mean scale keeps a glow round even under unequal axes.
        if (s.radius > 0.0f) ctx.Glow(f(s.center), s.radius * meanScale, c);
        break;
    }
  }
}

}  // namespace platform
