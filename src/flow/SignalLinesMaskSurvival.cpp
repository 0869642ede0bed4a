/*
 * Moves the mask between its rest look and two grown looks by tweening scale and tint together
 * under one shared id. Each entry point records the rest look if that is still to be done, kills
 * tweens that would fight over the same scale and colour, then starts its own. canChange shuts out
 * the slow-motion pair while the slice pair holds the mask.
 */
#include "flow/SignalLinesMaskSurvival.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

platform::Tintable* TintOf(platform::Component* c) { return dynamic_cast<platform::Tintable*>(c); }

void KillTweens(int id) { platform::World::Current().tweens().Kill(id); }

}  // namespace

void SignalLinesMaskSurvival::Start() { TakeDefaults(); }

void SignalLinesMaskSurvival::TakeDefaults() {
  // Only the first call records. A later one could catch the mask halfway through a tween and take
  // that as its rest look.
  if (defaultsTaken_) return;
  defaultsTaken_ = true;
  defaultScale = transform()->localScale;
  if (platform::Tintable* tint = TintOf(spriteRenderer.get())) defaultColor = tint->GetColor();
}

void SignalLinesMaskSurvival::TweenTo(platform::Vec2 scale, platform::Color tint, float seconds, bool unscaled,
                                      int id) {
  platform::Tweens::Scale(transform(), scale, seconds)->SetUpdate(unscaled).SetId(id);
  if (TintOf(spriteRenderer.get()))
    platform::Tweens::Color(spriteRenderer.get(), tint, seconds)->SetUpdate(unscaled).SetId(id);
}

void SignalLinesMaskSurvival::StartAnimating() {
  if (!canChange) return;
  TakeDefaults();
  KillTweens(kRestTweenId);
  TweenTo(defaultScale * scaleMultiplier, color, duration, true, kSlowMotionGrowTweenId);
}

void SignalLinesMaskSurvival::StopAnimating() {
  if (!canChange) return;
  TakeDefaults();
  KillTweens(kSlowMotionGrowTweenId);
  TweenTo(defaultScale, defaultColor, kRestDuration, false, kRestTweenId);
}

void SignalLinesMaskSurvival::StartAnimatingSlicePowerUp() {
  TakeDefaults();
  canChange = false;
  KillTweens(kRestTweenId);
  KillTweens(kSlowMotionGrowTweenId);
  // With scaleMultiplier 1.5 the mask grows to 3 times its rest scale.
  TweenTo(defaultScale * (scaleMultiplier * 2.0f), ColorSlicePowerUp, duration, true, kSliceGrowTweenId);
}

void SignalLinesMaskSurvival::StopAnimatingSlicePowerUp() {
  TakeDefaults();
  KillTweens(kSliceGrowTweenId);
  TweenTo(defaultScale, defaultColor, kRestDuration, false, kRestTweenId);
  canChange = true;
}

}  // namespace game
