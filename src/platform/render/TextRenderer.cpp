/*
 * Passes the text to the draw context, sized by the absolute vertical scale; empty, transparent or
 * zero-height text is skipped.
 */
#include "platform/render/TextRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void TextRenderer::Draw(DrawContext& ctx) {
  if (text.empty() || !(color.a > 0.0f)) return;
  float h = size * std::fabs(transform()->lossyScale().y);
  if (!(h > 0.0f)) return;
  ctx.Text(text, transform()->position(), h, color, align, bold);
}

}  // namespace platform
