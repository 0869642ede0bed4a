#pragma once
// On the dark mode set: dims the global light while the set is on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Light2D.h"

namespace game {

/// On the dark set: while the set is on, the global light is dimmed to near black, so the
/// spider's own point light is what lights the arena.
class GlobalLightDimmer : public platform::Component {
 public:
  platform::Ref<platform::Light2D> light;
  /// Intensity while the set is on, and the intensity given back when it goes off.
  float dimIntensity = 1.0f;
  float brightIntensity = 1.0f;
  /// Real seconds of each change (0 = at once).
  float fadeTime = 0.0f;

  /// The tween id of the light's change; a new change stops the one under way.
  static constexpr const char* kTweenId = "ModeLightTween";

  /// Enable hook: tweens the light's intensity to dimIntensity (real time, ease out).
  void OnEnable() override;
  /// Disable hook: tweens it back to brightIntensity (real time, ease in-out), so leaving the
  /// mode in any way, even by the scene's end, gives the light back.
  void OnDisable() override;

 private:
  void FadeTo(float intensity, bool arriving);
};

}  // namespace game
