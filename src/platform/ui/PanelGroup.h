#pragma once
// Groups a UI subtree: fades it (alpha multiplies everything drawn below it, nested groups
// multiply) and switches its controls off. A disabled PanelGroup has no effect.
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"

namespace platform {

class PanelGroup : public Component, public Fadable {
 public:
  /// 0..1 (values outside are clamped where used). Effective alpha = product of the alphas of
  /// the enabled groups at and above an object. At effective alpha 0 nothing below is drawn and
  /// the pointer passes through.
  float alpha = 1.0f;
  /// False: the buttons and sliders below do nothing (drawn with their disabled tint), but the
  /// group still catches the pointer (it does not reach controls underneath).
  bool interactable = true;
  /// False: the pointer passes through everything below, as if it were not there.
  bool blocksRaycasts = true;

  float GetAlpha() const override { return alpha; }
  /// Clamped to 0..1; NaN is ignored.
  void SetAlpha(float a) override {
    if (std::isnan(a)) return;
    alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
  }
};

}  // namespace platform
