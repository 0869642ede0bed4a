#pragma once
// Things with a colour or an alpha that tweens and animation states can drive.
#include "platform/core/Math.h"

namespace platform {

/// A component with a colour (sprites, lines, labels, images: the material colour).
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

/// A component with its own alpha (panel groups). Alpha tracks and fades prefer this over a
/// Tintable's colour alpha.
class Fadable {
 public:
  virtual ~Fadable() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float a) = 0;
};

}  // namespace platform
