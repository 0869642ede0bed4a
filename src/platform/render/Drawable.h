#pragma once
// Base of every component that shows something. The renderer visits the enabled drawables on
// active objects once per frame (step 13): world drawables first, in one order (sortingOrder,
// then creation order, lit and unlit alike) under the live camera, lit ones tinted by the 2D
// lights; then screen drawables (UI) in hierarchy order on the canvas.
#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"

namespace platform {

class Drawable : public Component {
 public:
  /// Draw this frame's picture. Must not change the scene.
  virtual void Draw(DrawContext& ctx) = 0;
  /// True for UI (canvas pixels), false for world units.
  virtual bool ScreenSpace() const { return false; }
  /// Screen drawables: true when, drawn at group alpha `alpha` in the normal blend, this paints
  /// every point of the canvas rectangle `area` fully opaque, so that nothing drawn before it
  /// shows there (the renderer then leaves that out). When unsure, false.
  virtual bool HidesCanvasArea(const Rect& area, float alpha) const {
    (void)area;
    (void)alpha;
    return false;
  }
  /// Higher draws later (on top). World drawables only.
  int sortingOrder = 0;
  /// Lit drawables are tinted by the global light and brightened by point lights; unlit ones
  /// (glows, sparks, UI) are not. Either way a drawable keeps its place in the order.
  bool lit = true;
};

}  // namespace platform
