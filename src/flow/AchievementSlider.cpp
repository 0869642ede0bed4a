/*
 * Sets a slider's bounds and animates its value. The update methods choose a start, a target and a
 * duration and leave the rest to Fill, which allows one tween at a time on the bar. Set the bounds
 * before calling UpdateSliderValueToMax, since it reads the maximum once as its target.
 */
#include "flow/AchievementSlider.h"

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

namespace game {

void AchievementSlider::SetSliderValueMax(int max) {
  if (!slider) return;
  slider->maxValue = static_cast<float>(max);
  NotifyBounds(*slider);
}

void AchievementSlider::SetSliderValueMinMax(int min, int max) {
  if (!slider) return;
  slider->minValue = static_cast<float>(min);
  slider->maxValue = static_cast<float>(max);
  NotifyBounds(*slider);
}

void AchievementSlider::NotifyBounds(platform::Slider& s) { s.onValueChanged.Invoke(s.value()); }

void AchievementSlider::Fill(float to, float seconds, platform::GameObject* showAtEnd) {
  if (!slider) return;
  platform::Slider* s = slider.get();
  // Two live tweens would both write the value and pull the bar towards different targets.
  world().tweens().Kill(static_cast<const platform::Object*>(s));
  // The callback runs after this call has returned, when the object may be gone, so it keeps a Ref
  // it can test.
  platform::Ref<platform::GameObject> show = showAtEnd;
  auto tween = platform::Tweens::Float(
      s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, seconds);
  tween->SetUpdate(true);
  if (showAtEnd)
    tween->OnComplete([show] {
      if (show) show->SetActive(true);
    });
}

void AchievementSlider::UpdateSliderValueToMax(platform::GameObject* obj) {
  // Hidden ahead of the slider check, so without a slider the object stays hidden.
  if (obj) obj->SetActive(false);
  if (!slider) return;
  slider->SetValue(0.0f);
  Fill(slider->maxValue, timeToUpdate, obj);
}

void AchievementSlider::UpdateSliderValueToFromZero(int value) {
  if (!slider) return;
  slider->SetValue(0.0f);
  Fill(static_cast<float>(value), timeToUpdate * 0.5f, nullptr);
}

void AchievementSlider::UpdateSliderValueTo(int value) {
  Fill(static_cast<float>(value), timeToUpdate * 0.5f, nullptr);
}

}  // namespace game
