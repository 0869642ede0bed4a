#pragma once
// What a drawable may draw. World drawables draw in world units (the renderer applies the live
// camera); screen drawables (UI) draw in logical canvas pixels (1080 x 1920, origin top left,
// y down). Colours are straight (not premultiplied) RGBA; `alpha` below multiplies them all.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TextAlign { Left, Center, Right };
enum class BlendMode { Alpha, Additive };
/// How the open ends of strokes look: cut square at the end point, or a half disc beyond it.
enum class StrokeCap { Butt, Round };

/// A map from a drawable's local units to the context's units: origin + ex * x + ey * y.
struct Affine2 {
  Vec2 origin, ex{1, 0}, ey{0, 1};
  Vec2 operator()(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
};

class DrawContext;

/// Something that can paint a look (a fixed picture in local units) through a map.
class LookPainter {
 public:
  virtual ~LookPainter() = default;
  /// Draw the look into `ctx` through `toUnits`, with every colour's alpha multiplied by
  /// `alpha`. Must draw the same picture for the same look key.
  virtual void PaintLook(DrawContext& ctx, const Affine2& toUnits, float alpha) = 0;
};

class DrawContext {
 public:
  virtual ~DrawContext() = default;
  /// A filled polygon (any simple or concave outline; self-crossing outlines fill even-odd).
  virtual void FillPolygon(const std::vector<Vec2>& points, Color color) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  /// A stroke along `points` of `width` (same units as the points), optionally closed.
  virtual void Stroke(const std::vector<Vec2>& points, float width, Color color, bool closed) = 0;
  /// Same, with a colour per point (line renderers with a gradient).
  virtual void StrokeGradient(const std::vector<Vec2>& points, float width, const std::vector<Color>& colors,
                              bool closed) = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  virtual void FillRoundedRect(Rect rect, float radius, Color color) = 0;
  /// Text with its anchor at `position` (left, centre or right of the line; vertically centred).
  /// `size` is the line height in the current units.
  virtual void Text(const std::string& text, Vec2 position, float size, Color color, TextAlign align,
                    bool bold = true) = 0;
  /// A soft radial glow (centre colour fading to transparent at `radius`).
  virtual void Glow(Vec2 center, float radius, Color color) = 0;
  /// Raw coloured triangles (3 points each).
  virtual void Triangles(const std::vector<Vec2>& points, const std::vector<Color>& colors) = 0;

  /// A polygon the caller knows to be convex (cheaper to fill); by default the general fill.
  virtual void FillConvexPolygon(const std::vector<Vec2>& points, Color color) { FillPolygon(points, color); }
  /// A stroke with a full width and a colour per point (line renderers with a width curve).
  /// By default the mean width with the gradient.
  virtual void StrokeVarying(const std::vector<Vec2>& points, const std::vector<float>& widths,
                             const std::vector<Color>& colors, bool closed) {
    float sum = 0.0f;
    for (float w : widths) sum += w;
    StrokeGradient(points, widths.empty() ? 0.0f : sum / static_cast<float>(widths.size()), colors, closed);
  }

  /// A look drawn through `toUnits` and tinted by `tint` (multiplies colour and alpha): contexts
  /// that can keep it as a sprite paint it once per size (and per alpha) and then draw one
  /// textured quad. `key` must name the picture: the same key, the same shapes and colours in
  /// local units. `localBounds` holds everything the look paints. False when the context did
  /// not draw it (the caller then paints it itself).
  virtual bool DrawLook(uint64_t key, const Aabb& localBounds, const Affine2& toUnits, Color tint,
                        LookPainter& painter) {
    return false;
  }

  /// Multiplies the alpha of everything drawn until changed (UI panel groups).
  float alpha = 1.0f;
  BlendMode blend = BlendMode::Alpha;
  /// Ends of open strokes until changed.
  StrokeCap cap = StrokeCap::Butt;
  /// World units per pixel of output (so drawables can choose detail); canvas pixels for UI.
  float unitsPerPixel = 1.0f;
};

}  // namespace platform
