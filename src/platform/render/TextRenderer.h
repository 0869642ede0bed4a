#pragma once
// Text in the world: anchored at the object's position (left end, centre or right end of the
// line, vertically centred), `size` world units high times the object's vertical scale. It does
// not turn with the object. Unlit by default (readable in the dark).
#include <string>

#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"

namespace platform {

class TextRenderer : public Drawable, public Tintable {
 public:
  TextRenderer() { lit = false; }

  std::string text;
  /// Line height in world units.
  float size = 0.5f;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  bool bold = true;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  /// Step 13: draws the text.
  void Draw(DrawContext& ctx) override;
};

}  // namespace platform
