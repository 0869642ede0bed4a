#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/GeometryBatch.h"

namespace platform {
namespace {

/// The object's local-to-world map as origin + x axis + y axis (exact for any chain of
/// translations, rotations and scales).
struct Frame {
  Vec2 origin, ex, ey;
  Vec2 operator()(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
};

void CirclePoints(Vec2 center, float radius, int segs, std::vector<Vec2>& out) {
  out.clear();
  float step = 2.0f * kPi / static_cast<float>(segs);
  for (int i = 0; i < segs; ++i)
    out.push_back(center +
                  Vec2{std::cos(step * static_cast<float>(i)), std::sin(step * static_cast<float>(i))} * radius);
}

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

void ShapeRenderer::Draw(DrawContext& ctx) {
  if (!(color.a > 0.0f) || shapes.empty()) return;
  const Transform* t = transform();
  Frame f{t->TransformPoint({0, 0}), t->TransformVector({1, 0}), t->TransformVector({0, 1})};
  float det = Vec2::Cross(f.ex, f.ey);
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f || !IsFinite(f.origin)) return;
  float lx = f.ex.Length(), ly = f.ey.Length();
  float meanScale = std::sqrt(std::fabs(det));
  bool uniform = std::fabs(lx - ly) <= 1e-3f * std::max(lx, ly) && std::fabs(Vec2::Dot(f.ex, f.ey)) <= 1e-3f * lx * ly;
  float upp = ctx.unitsPerPixel > 0 ? ctx.unitsPerPixel : 1.0f;
  auto segmentsFor = [&](float localRadius) {
    return GeometryBatch::CircleSegments(localRadius * std::max(lx, ly) / upp);
  };

  for (const VectorShape& s : shapes) {
    Color c = s.color * color;
    if (!(c.a > 0.0f)) continue;
    float width = s.strokeWidth * meanScale;
    switch (s.kind) {
      case VectorShape::Kind::Circle:
        if (!(s.radius > 0.0f)) break;
        if (s.filled && uniform) {
          ctx.FillCircle(f(s.center), s.radius * lx, c);
          break;
        }
        CirclePoints(s.center, s.radius, segmentsFor(s.radius), scratch_);
        for (Vec2& p : scratch_) p = f(p);
        if (s.filled)
          ctx.FillConvexPolygon(scratch_, c);
        else
          ctx.Stroke(scratch_, width, c, true);
        break;
      case VectorShape::Kind::Polygon:
        scratch_.clear();
        for (Vec2 p : s.points) scratch_.push_back(f(p));
        if (s.filled)
          ctx.FillPolygon(scratch_, c);
        else
          ctx.Stroke(scratch_, width, c, true);
        break;
      case VectorShape::Kind::Stroke:
        scratch_.clear();
        for (Vec2 p : s.points) scratch_.push_back(f(p));
        ctx.cap = s.roundCaps ? StrokeCap::Round : StrokeCap::Butt;
        ctx.Stroke(scratch_, width, c, s.closed);
        ctx.cap = StrokeCap::Butt;
        break;
      case VectorShape::Kind::RoundedRect: {
        int perCorner = std::max(2, segmentsFor(s.radius) / 4);
        RoundedRectPoints(s.center, s.size, s.radius, perCorner, scratch_);
        for (Vec2& p : scratch_) p = f(p);
        if (s.filled)
          ctx.FillConvexPolygon(scratch_, c);
        else
          ctx.Stroke(scratch_, width, c, true);
        break;
      }
      case VectorShape::Kind::Glow:
        if (s.radius > 0.0f) ctx.Glow(f(s.center), s.radius * meanScale, c);
        break;
    }
  }
}

}  // namespace platform
