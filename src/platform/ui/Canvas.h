#pragma once
// Marks the root of a UI hierarchy. Every object at or below a Canvas is a UI object: its
// Transform is read in canvas pixels (see Ui::CanvasRect) and its widgets are drawn by
// UiSystem::DrawCanvas, not by the world renderer.
#include "platform/core/Component.h"

namespace platform {

class Canvas : public Component {
 public:
  /// Canvases are drawn (and hit-tested, in reverse) in ascending sortingOrder, ties in
  /// creation order. A disabled Canvas shows nothing and takes no pointer input.
  int sortingOrder = 0;
};

}  // namespace platform
