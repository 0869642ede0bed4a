#pragma once
// A vector sprite: shapes in the object's local units (circles, polygons, strokes, rounded
// rectangles, glows), each filled or outlined in its own colour, all multiplied by the
// material `color` (alpha too). Follows the transform: position, rotation and scale (a circle
// under uneven scale becomes an ellipse).
#include <vector>

#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"

namespace platform {

struct VectorShape {
  enum class Kind { Circle, Polygon, Stroke, RoundedRect, Glow };
  Kind kind = Kind::Circle;
  Color color = Color::White();
  /// Filled, or outlined with `strokeWidth` (Stroke shapes are always lines).
  bool filled = true;
  float strokeWidth = 0.1f;  // local units
  Vec2 center;               // Circle, Glow, RoundedRect
  float radius = 0.5f;       // Circle, Glow; corner radius of a RoundedRect
  Vec2 size{1, 1};           // RoundedRect: full width and height
  std::vector<Vec2> points;  // Polygon (any outline, even-odd), Stroke
  bool closed = false;       // Stroke
  bool roundCaps = false;    // Stroke

  static VectorShape Circle(Vec2 center, float radius, Color color);
  static VectorShape Ring(Vec2 center, float radius, float width, Color color);
  static VectorShape Polygon(std::vector<Vec2> points, Color color);
  static VectorShape Outline(std::vector<Vec2> points, float width, Color color);
  static VectorShape Line(std::vector<Vec2> points, float width, Color color, bool closed = false);
  static VectorShape RoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color);
  static VectorShape Glow(Vec2 center, float radius, Color color);
};

/// Paints `shapes[from, to)` into `ctx` through `f` (local units to the context's units), every
/// colour multiplied by `material`. The one painter of vector shapes: world sprites and UI
/// figures both draw through it. `scratch` is reused for the outlines.
void PaintShapes(DrawContext& ctx, const std::vector<VectorShape>& shapes, const Affine2& f, Color material,
                 size_t from, size_t to, std::vector<Vec2>& scratch);

/// Drawn as a look: the renderer may keep the shapes as a sprite per size and alpha and draw one
/// quad per frame (the material's colour tints the quad), so changing the transform or the
/// material's colour costs nothing, while changing `shapes` makes a new look. Glows at the start
/// of `shapes` (under everything else) are filled directly and not kept in the sprite.
class ShapeRenderer : public Drawable, public Tintable, public LookPainter {
 public:
  /// Material colour: multiplies every shape's colour and alpha.
  Color color = Color::White();

  /// The shapes, drawn in order (later on top).
  const std::vector<VectorShape>& Shapes() const { return shapes_; }
  /// The shapes to change in place. The look's key and bounds are worked out again at the next
  /// draw: ask again for edits made after a draw (a reference kept across draws goes unnoticed).
  std::vector<VectorShape>& EditShapes() {
    dirty_ = true;
    return shapes_;
  }
  void SetShapes(std::vector<VectorShape> shapes) {
    shapes_ = std::move(shapes);
    dirty_ = true;
  }
  /// The new shape, to change until the next draw.
  VectorShape& Add(VectorShape shape) {
    dirty_ = true;
    shapes_.push_back(std::move(shape));
    return shapes_.back();
  }
  void Clear() {
    dirty_ = true;
    shapes_.clear();
  }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  /// Step 13: draws the shapes in world units through the transform.
  void Draw(DrawContext& ctx) override;
  void PaintLook(DrawContext& ctx, const Affine2& toUnits, float alpha) override;
  /// Names the shapes from index `from` on (kinds, geometry and colours): equal shapes, equal keys.
  uint64_t LookKey(size_t from = 0) const;
  /// Everything the shapes from `from` on paint in local units, strokes and glows `strokeFactor`
  /// times their local size (glow halos not included).
  Aabb LocalBounds(float strokeFactor, size_t from = 0) const;
  /// How many shapes at the start are glows.
  size_t LeadingGlows() const;

 private:
  void Paint(DrawContext& ctx, const Affine2& f, Color material, size_t from, size_t to) {
    PaintShapes(ctx, shapes_, f, material, from, to, scratch_);
  }
  std::vector<VectorShape> shapes_;
  // What the draw asks of the shapes every frame, kept until they change: the leading glows,
  // the look's key and its bounds (for the last stroke factor).
  bool dirty_ = true;
  bool boundsKept_ = false;
  size_t lookFrom_ = 0;  // the first shape of the look (after the leading glows)
  uint64_t lookKey_ = 0;
  float boundsFactor_ = 0.0f;
  Aabb bounds_;
  std::vector<Vec2> scratch_;
};

}  // namespace platform
