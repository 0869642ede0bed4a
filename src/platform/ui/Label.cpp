/*
 * Draws a line of text at the left, centre or right of its canvas rect, vertically centred, sized
 * by the vertical canvas scale.
 */
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace platform {

Vec2 Label::AnchorPoint() const {
  Rect r = Ui::CanvasRect(*gameObject());
  float cy = r.y + r.h * 0.5f;
  switch (align) {
    case TextAlign::Left:
      return {r.x, cy};
    case TextAlign::Right:
      return {r.x + r.w, cy};
    case TextAlign::Center:
      break;
  }
  return {r.x + r.w * 0.5f, cy};
}

void Label::Draw(DrawContext& ctx) {
  if (text.empty() || color.a <= 0.0f) return;
  float size = fontSize * std::fabs(Ui::CanvasScale(*gameObject()).y);
  // The negated test also rejects NaN, which a plain `size <= 0` would let through.
  if (!(size > 0.0f) || !std::isfinite(size)) return;
  ctx.Text(text, AnchorPoint(), size, color, align, bold);
}

}  // namespace platform
