/*
 * Draws shapes on the canvas through one affine map, built from the object's canvas position,
 * scale and summed rotation, and tints them with the material colour.
 */
#include "platform/ui/VectorFigure.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace platform {

bool VectorFigure::SetMaterialColor(std::string_view name, Color c) {
  if (name != kColorProperty) return false;
  color = c;
  return true;
}

bool VectorFigure::GetMaterialColor(std::string_view name, Color& out) const {
  if (name != kColorProperty) return false;
  out = color;
  return true;
}

Affine2 VectorFigure::Placement() const {
  const GameObject& obj = *gameObject();
  float degrees = 0.0f;
  // The canvas object's own rotation is added before the loop stops; a non-finite angle counts as
  // zero.
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    if (std::isfinite(t->localRotation)) degrees += t->localRotation;
    if (t->gameObject()->GetComponent<Canvas>()) break;
  }
  const Vec2 scale = Ui::CanvasScale(obj);
  // Zero collapses the map, so Draw's determinant test skips the figure.
  const float units = std::isfinite(unitScale) ? unitScale : 0.0f;
  const float a = degrees * kDeg2Rad;
  // At 90 degrees c is about 0 and s is 1, so right is (0, -1): shape x runs up the screen.
  const float c = std::cos(a), s = std::sin(a);
  // Counter-clockwise as seen on a canvas whose y points down.
  Vec2 right{c, -s}, down{s, c};
  Affine2 f;
  f.origin = Ui::CanvasPosition(obj);
  f.ex = right * (scale.x * units);
  f.ey = down * (scale.y * units * (yUp ? -1.0f : 1.0f));
  return f;
}

void VectorFigure::Draw(DrawContext& ctx) {
  if (!(color.a > 0.0f) || shapes.empty()) return;
  Affine2 f = Placement();
  float det = Vec2::Cross(f.ex, f.ey);
  // The absolute value matters because yUp flips the determinant's sign.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f || !IsFinite(f.origin)) return;
  PaintShapes(ctx, shapes, f, color, 0, shapes.size(), scratch_);
}

}  // namespace platform
