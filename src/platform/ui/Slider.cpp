/*
 * Keeps one raw number and derives what is shown or reported from it through Constrain, so a later
 * change of range takes effect without a new set. Pointer input goes from SetFromCanvasX through
 * SetNormalizedValue to SetValue, the step that clamps, stores and notifies. Draw maps the same
 * normalised value back onto the rect.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace platform {

float Slider::Constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(lo) || !std::isfinite(hi)) return std::isfinite(v) ? v : 0.0f;
  v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  if (wholeNumbers) {
    // In a range of 0.4 to 3, an input of 0.4 rounds to 0, below the range, so it becomes 1.
    v = std::round(v);
    // Rounding may step outside a range with fractional ends.
    if (v < lo) v = std::ceil(lo);
    if (v > hi) v = std::floor(hi);
  }
  return v;
}

void Slider::SetValue(float v) {
  if (!std::isfinite(v)) return;
  float before = value();
  value_ = Constrain(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isfinite(v)) return;
  value_ = Constrain(v);
}

float Slider::NormalizedValue() const {
  // The range stays signed, so reversed ends work: from 10 to 0, a value of 8 gives -2 / -10 =
  // 0.2.
  float range = maxValue - minValue;
  if (!(std::fabs(range) > 0.0f) || !std::isfinite(range)) return 0.0f;
  return Clamp01((value() - minValue) / range);
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::SetFromCanvasX(float canvasX) {
  Rect r = Ui::CanvasRect(*gameObject());
  if (!(r.w > 0.0f)) return;
  SetNormalizedValue((canvasX - r.x) / r.w);
}

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && Ui::GroupsInteractable(*gameObject());
}

void Slider::Draw(DrawContext& ctx) {
  Rect r = Ui::CanvasRect(*gameObject());
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  bool usable = interactable && Ui::GroupsInteractable(*gameObject());
  Color tint = usable ? Color::White() : disabledTint;
  float thickness = r.h * Clamp01(std::isnan(trackThickness) ? 0.0f : trackThickness);
  float cy = r.y + r.h * 0.5f;
  float t = NormalizedValue();
  if (thickness > 0.0f) {
    ctx.FillRoundedRect({r.x, cy - thickness * 0.5f, r.w, thickness}, thickness * 0.5f, trackColor * tint);
    // The radius is limited by the fill's width as well, since near the minimum the fill is
    // narrower than the track is thick.
    if (t > 0.0f)
      ctx.FillRoundedRect({r.x, cy - thickness * 0.5f, r.w * t, thickness}, std::min(thickness, r.w * t) * 0.5f,
                          fillColor * tint);
  }
  float radius = r.h * (std::isfinite(handleRadius) ? std::max(handleRadius, 0.0f) : 0.0f);
  if (radius > 0.0f) ctx.FillCircle({r.x + r.w * t, cy}, radius, handleColor * tint);
}

}  // namespace platform
