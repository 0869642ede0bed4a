#pragma once
// The size of a UI object in canvas pixels (before the transform's scale), centred on the
// object's canvas position. An object without one has a zero-sized rect at its position.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(float width, float height) : w(width), h(height) {}
  /// Width and height in canvas pixels (negative values count as 0).
  float w = 0.0f;
  float h = 0.0f;
  Vec2 size() const { return {w, h}; }
  void SetSize(Vec2 s) {
    w = s.x;
    h = s.y;
  }
};

}  // namespace platform
