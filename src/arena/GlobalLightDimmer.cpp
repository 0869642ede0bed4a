/*
 * Fades one light's intensity towards one value on enable and another on disable; both hooks go
 * through FadeTo, which replaces a fade still running.
 */
#include "arena/GlobalLightDimmer.h"

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::Ref;
using platform::Tweens;

void GlobalLightDimmer::FadeTo(float intensity, bool arriving) {
  if (!light) return;
  platform::World* w = platform::World::CurrentOrNull();
  if (w) w->tweens().Kill(kTweenId);
  if (!w || !(fadeTime > 0.0f)) {
    light->intensity = intensity;
    return;
  }
  // The fade started by OnDisable runs while this component is off, so the lambdas hold their own
  // reference to the light and test it.
  Ref<platform::Light2D> l = light;
  Tweens::Float(
      light.get(), [l] { return l ? l->intensity : 0.0f; },
      [l](float v) {
        if (l) l->intensity = v;
      },
      intensity, fadeTime)
      ->SetUpdate(true)
      .SetId(kTweenId)
      .SetEase(arriving ? platform::Ease::OutCubic : platform::Ease::InOutSine);
}

void GlobalLightDimmer::OnEnable() { FadeTo(dimIntensity, true); }

void GlobalLightDimmer::OnDisable() { FadeTo(brightIntensity, false); }

}  // namespace game
