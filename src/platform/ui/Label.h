#pragma once
// A line of text on the canvas.
#include <string>

#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"

namespace platform {

class Label : public Drawable, public Tintable {
 public:
  Label() { lit = false; }
  std::string text;
  /// Line height in canvas pixels, before the object's canvas scale (y) is applied.
  float fontSize = 48.0f;
  Color color = Color::White();
  /// Where the text is anchored in the object's rect: its left edge, centre or right edge,
  /// vertically centred.
  TextAlign align = TextAlign::Center;
  bool bold = true;

  /// Canvas point the text is anchored on (see align).
  Vec2 AnchorPoint() const;

  /// Step 13, from UiSystem::DrawCanvas (canvas pixels; the group alpha is in ctx.alpha).
  void Draw(DrawContext& ctx) override;
  bool ScreenSpace() const override { return true; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace platform
