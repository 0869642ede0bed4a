#pragma once
// A vector figure on the canvas: the shapes a world ShapeRenderer draws (VectorShape), placed on
// the object's canvas position and drawn through its canvas scale and rotation, tinted by a
// material colour. It is a screen drawable, drawn in hierarchy order with the other widgets, by
// the same painter as the world's shapes (so on the GPU and the software path alike).
//
// Units: a shape unit is `unitScale` canvas pixels (1: shapes in canvas pixels). With `yUp`
// the shapes' y axis points up (data drawn for the world can be shown as it is); otherwise down,
// as the canvas's.
//
// Rotation: the sum of the local rotations (degrees, counter-clockwise as seen) of the object
// and its parents up to the canvas. As everywhere on the canvas, rotation does not move
// children (layout ignores it): a figure made of several parts keeps them all at the same
// origin (the parts' offsets inside their shapes), so that a turn of a parent turns the whole
// figure about that origin.
#include <string_view>
#include <vector>

#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"
#include "platform/render/ShapeRenderer.h"

namespace platform {

class VectorFigure : public Drawable, public Tintable {
 public:
  /// The material's colour property, as materials name it.
  static constexpr std::string_view kColorProperty = "_Color";

  VectorFigure() { lit = false; }
  /// Drawn in order (later on top).
  std::vector<VectorShape> shapes;
  /// Material colour: multiplies every shape's colour and alpha.
  Color color = Color::White();
  /// Canvas pixels per shape unit (before the object's canvas scale).
  float unitScale = 1.0f;
  /// The shapes' y axis points up (else down, as on the canvas).
  bool yUp = false;

  /// The material colour property `name`: "_Color" is `color`; any other name is not a
  /// property of this material (false, nothing changed).
  bool SetMaterialColor(std::string_view name, Color c);
  /// The colour of property `name` into `out`; false (out unchanged) for an unknown name.
  bool GetMaterialColor(std::string_view name, Color& out) const;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  bool ScreenSpace() const override { return true; }
  /// Step 13, from UiSystem::DrawCanvas: the shapes through Placement().
  void Draw(DrawContext& ctx) override;
  /// The map from shape units to canvas pixels this frame (origin on the object's canvas
  /// position).
  Affine2 Placement() const;

 private:
  std::vector<Vec2> scratch_;
};

}  // namespace platform
