#pragma once
// A 2D light. Lit world drawables are multiplied by the light map: the sum of the global lights
// (colour x intensity; white at intensity 1 when the scene has none) plus the point lights'
// discs, clamped to full brightness. A scene whose global lights add up to white (or more) is
// drawn as if unlit, point lights or not (no light pass at all: nothing could change).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tintable.h"

namespace platform {

class Light2D : public Component, public Tintable {
 public:
  enum class Type { Global, Point };

  Type type = Type::Global;
  Color color = Color::White();
  /// Brightness factor (0 = off). Above 1 a point light saturates towards white.
  float intensity = 1.0f;
  /// Point lights: full brightness within the inner radius, nothing beyond the outer one
  /// (world units, not scaled by the transform); the object's position is the centre.
  float pointLightInnerRadius = 0.0f;
  float pointLightOuterRadius = 1.0f;
  /// Point lights: 0 fades linearly from inner to outer radius, 1 fades steeply (cubic).
  float falloffIntensity = 0.5f;

  /// The light's colour (tweens and animation states change lights through this).
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace platform
