#pragma once
// A horizontal slider control: a track across the object's rect, a fill from the left up to
// the value and a round handle at the value. Its object's name is the control name. A press
// anywhere on its rect moves the value to the pointer and dragging keeps it there.
#include "platform/core/Tintable.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Slider : public Drawable, public Tintable {
 public:
  Slider() { lit = false; }
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// Values are rounded to whole numbers.
  bool wholeNumbers = false;
  bool interactable = true;
  /// Runs with the new value whenever the value changes (not when set to the value it has).
  UiEvent<float> onValueChanged;
  Color trackColor{0.3f, 0.3f, 0.3f, 1.0f};
  Color fillColor = Color::White();
  Color handleColor = Color::White();
  /// Track thickness as a fraction of the rect height; handle radius as a fraction of the rect
  /// height.
  float trackThickness = 0.3f;
  float handleRadius = 0.5f;
  /// Tint of track, fill and handle while not interactable.
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

  /// The value, within [minValue, maxValue] (rounded when wholeNumbers), even if the range
  /// changed since it was set.
  float value() const { return Constrain(value_); }
  /// Clamp (and round), store, and notify when it changed. NaN and infinities are ignored.
  void SetValue(float v);
  /// Same without notifying.
  void SetValueWithoutNotify(float v);
  /// Position of the value in the range, 0..1 (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  /// Set from a pointer at canvas x (used by UiSystem while dragging).
  void SetFromCanvasX(float canvasX);
  /// Interactable, enabled, active, and no enclosing PanelGroup switched off.
  bool IsInteractable() const;

  /// Step 13, from UiSystem::DrawCanvas.
  void Draw(DrawContext& ctx) override;
  bool ScreenSpace() const override { return true; }
  /// The fill colour.
  Color GetColor() const override { return fillColor; }
  void SetColor(Color c) override { fillColor = c; }

 private:
  float Constrain(float v) const;
  float value_ = 0.0f;
};

}  // namespace platform
