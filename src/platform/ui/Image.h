#pragma once
// A filled shape on the canvas covering the object's rect: a panel, a bar, a dot.
#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"

namespace platform {

enum class ImageShape { Rect, RoundedRect, Circle };

class Image : public Drawable, public Tintable {
 public:
  Image() { lit = false; }
  Color color = Color::White();
  ImageShape shape = ImageShape::Rect;
  /// Corner radius of a RoundedRect in canvas pixels (before scale; capped at half the shorter
  /// side).
  float cornerRadius = 0.0f;
  /// 0..1: only the left part of the shape is filled (bars). For a RoundedRect the filled part
  /// keeps rounded ends; for a Circle the disc is cut by a vertical line.
  float fillAmount = 1.0f;
  /// Outline around the whole shape (whatever the fill amount) when outlineWidth > 0; width in
  /// canvas pixels before scale.
  Color outlineColor = Color::White();
  float outlineWidth = 0.0f;
  /// When true the image catches the pointer: controls drawn below it do not get presses on
  /// it, and a press on it counts as over the UI. Images inside a control (a button's
  /// graphic, an icon) pass their presses to the control either way.
  bool raycastTarget = false;

  /// Step 13, from UiSystem::DrawCanvas. A Button on the same object tints the colour by its
  /// state (normal, pressed, disabled).
  void Draw(DrawContext& ctx) override;
  bool ScreenSpace() const override { return true; }
  /// A plain Rect filled whole (fill amount 1) whose colour, tinted and at `alpha`, is fully
  /// opaque, and whose rect contains `area`.
  bool HidesCanvasArea(const Rect& area, float alpha) const override;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace platform
