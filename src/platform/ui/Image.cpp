/*
 * Draws a tinted shape filled from the left, then an outline around the whole shape, and tells
 * whether an image fully covers an area. Rect and scale come from Ui, and an enabled Button on the
 * same object multiplies its tint into the colours. The helpers build point lists for partly
 * filled circles and for outlines.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

namespace platform {
namespace {

constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;

std::vector<Vec2> CirclePoints(Vec2 c, float r) {
  std::vector<Vec2> pts;
  pts.reserve(kCircleSegments);
  for (int i = 0; i < kCircleSegments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> RoundedRectPoints(Rect r, float radius) {
  // Half the shorter side is the most that fits: a 100 by 40 rect gets at most 20.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius <= 0.0f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // Corner centres clockwise from the top right (y down), each swept a quarter turn.
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  std::vector<Vec2> pts;
  for (int c = 0; c < 4; ++c) {
    // With y down, -90 degrees points up, so the top right corner sweeps from -90 to 0 and the
    // next from 0 to 90. Both ends are included, giving 9 points per corner.
    float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(c);
    for (int i = 0; i <= kCornerSegments; ++i) {
      float a = start + 0.5f * kPi * static_cast<float>(i) / kCornerSegments;
      pts.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
    }
  }
  return pts;
}

/// The part of a convex polygon left of x = xMax.
std::vector<Vec2> ClipRight(const std::vector<Vec2>& poly, float xMax) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i];
    Vec2 b = poly[(i + 1) % poly.size()];
    bool ina = a.x <= xMax, inb = b.x <= xMax;
    if (ina) out.push_back(a);
    // The edge crosses the line, so a.x and b.x differ and the divisor is not zero. From (0, 0) to
    // (10, 20) with xMax 4, t is 0.4 and (4, 8) is added.
    if (ina != inb) {
      float t = (xMax - a.x) / (b.x - a.x);
      out.push_back({xMax, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

}  // namespace

bool Image::HidesCanvasArea(const Rect& area, float alpha) const {
  // The negated comparison makes a NaN fill amount answer false, as does the alpha test below.
  if (shape != ImageShape::Rect || !(fillAmount >= 1.0f)) return false;
  Color c = color;
  // Must match the tint used in Draw, or an image drawn half transparent could be reported as
  // hiding what is below it.
  if (const Button* b = gameObject()->GetComponent<Button>(); b && b->enabled()) c = c * b->CurrentTint();
  if (!(c.a * alpha >= 1.0f)) return false;
  const Rect r = Ui::CanvasRect(*gameObject());
  return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w && r.y + r.h >= area.y + area.h;
}

void Image::Draw(DrawContext& ctx) {
  Rect r = Ui::CanvasRect(*gameObject());
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  Vec2 scale = Ui::CanvasScale(*gameObject());
  // Radius and outline use the smaller axis scale, so they stay even under a stretched scale; a
  // scale of (2, -3) gives 2.
  float uniform = std::min(std::fabs(scale.x), std::fabs(scale.y));
  Color c = color;
  if (const Button* b = gameObject()->GetComponent<Button>(); b && b->enabled()) c = c * b->CurrentTint();
  float fill = std::isnan(fillAmount) ? 0.0f : Clamp01(fillAmount);
  float radius = std::isfinite(cornerRadius) ? std::max(cornerRadius, 0.0f) * uniform : 0.0f;

  if (c.a > 0.0f && fill > 0.0f) {
    Rect filled{r.x, r.y, r.w * fill, r.h};
    switch (shape) {
      case ImageShape::Rect:
        ctx.FillRect(filled, c);
        break;
      case ImageShape::RoundedRect:
        // The cap follows the filled width: a 200 by 40 rect at fill 0.1 is 20 wide, so its radius
        // is at most 10.
        ctx.FillRoundedRect(filled, std::min({radius, filled.w * 0.5f, filled.h * 0.5f}), c);
        break;
      case ImageShape::Circle: {
        Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        float cr = std::min(r.w, r.h) * 0.5f;
        if (fill >= 1.0f) {
          ctx.FillCircle(centre, cr, c);
        } else {
          // The cut runs across the circle's diameter, not the rect's width: centre 100, radius 50
          // and fill 0.25 cut at x = 75.
          auto pts = ClipRight(CirclePoints(centre, cr), centre.x - cr + 2.0f * cr * fill);
          if (pts.size() >= 3) ctx.FillPolygon(pts, c);
        }
        break;
      }
    }
  }

  float width = std::isfinite(outlineWidth) ? outlineWidth * uniform : 0.0f;
  if (width > 0.0f && outlineColor.a > 0.0f) {
    Color oc = outlineColor;
    if (const Button* b = gameObject()->GetComponent<Button>(); b && b->enabled()) oc = oc * b->CurrentTint();
    std::vector<Vec2> pts;
    switch (shape) {
      case ImageShape::Rect:
        pts = RoundedRectPoints(r, 0.0f);
        break;
      case ImageShape::RoundedRect:
        pts = RoundedRectPoints(r, radius);
        break;
      case ImageShape::Circle:
        pts = CirclePoints({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, std::min(r.w, r.h) * 0.5f);
        break;
    }
    ctx.Stroke(pts, width, oc, true);
  }
}

}  // namespace platform
