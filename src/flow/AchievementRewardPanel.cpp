/*
 * Turns claimed points into paid fills of a bar whose range keeps climbing. The record holds the
 * bar's minimum and its points, newValue follows the points at once, and the slider catches up by
 * tween. Opening the screen and claiming both end in CheckIfCompleted, which moves the range
 * through ResetCounter and then pays through RewardPlayer. A payment leaves the points alone and
 * raises the minimum instead.
 */
#include "flow/AchievementRewardPanel.h"

#include <algorithm>
#include <limits>

#include "base/SaturatingAdd.h"
#include "flow/AchievementSlider.h"
#include "meta/AchievementsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "state/RubinsCounter.h"

namespace game {
namespace {

AchievementsManager::AchievementsManagerData* Record() {
  return AchievementsManager::instance ? &AchievementsManager::instance->achievementsManagerData : nullptr;
}

constexpr int kRewardTween = 1001;

}  // namespace

int AchievementRewardPanel::Width() {
  const auto* record = Record();
  // The floor of 1 keeps the division in CheckIfCompleted from dividing by zero.
  return record ? std::max(1, record->achievementsToCompleteForReward) : 1;
}

void AchievementRewardPanel::OnEnable() {
  SetValue();
  UpdateRubinsCounter();
}

void AchievementRewardPanel::SetValue() {
  const auto* record = Record();
  if (!record || !slider) return;
  if (rewardAmountTxt) {
    std::string text = rewardAmountText;
    if (size_t at = text.find("{n}"); at != std::string::npos)
      text.replace(at, 3, std::to_string(record->rewardAmount));
    rewardAmountTxt->text = text;
  }
  const int64_t min = record->rewardAmountSliderMinValue;
  slider->minValue = static_cast<float>(min);
  slider->maxValue = static_cast<float>(min + Width());
  // A fill still running from an earlier claim would overwrite the value set on the next line.
  world().tweens().Kill(static_cast<const platform::Object*>(slider.get()));
  slider->SetValue(static_cast<float>(record->rewardAmountSliderValue));
  AchievementSlider::NotifyBounds(*slider);
  // Set before the check, because CheckIfCompleted reads newValue and not the record's points.
  newValue = record->rewardAmountSliderValue;
  CheckIfCompleted();
}

void AchievementRewardPanel::TweenTo(int value) {
  if (!slider) return;
  platform::Slider* s = slider.get();
  world().tweens().Kill(static_cast<const platform::Object*>(s));
  auto tween = platform::Tweens::Float(
      s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, static_cast<float>(value), timeToUpdate);
  tween->SetUpdate(true).SetId(kRewardTween);
}

void AchievementRewardPanel::UpdateSliderValueFor(int value) {
  auto* record = Record();
  if (!record) return;
  newValue = SaturatingAdd(newValue, value);
  record->rewardAmountSliderValue = newValue;
  TweenTo(newValue);
  CheckIfCompleted();
}

void AchievementRewardPanel::CheckIfCompleted() {
  const auto* record = Record();
  if (!record) return;
  // The sums are 64-bit because a minimum near the int limit plus the width would overflow an int.
  const int64_t min = record->rewardAmountSliderMinValue, width = Width();
  if (int64_t{newValue} < min + width) return;
  // With minimum 10, width 5 and newValue 23, 13 / 5 gives 2 fills; the minimum becomes 20 and 3
  // points stay in the bar.
  const int64_t fills = (int64_t{newValue} - min) / width;
  // The range moves before the payment, so another check on the same points finds less than one
  // width and does not pay twice.
  ResetCounter(fills);
  fillsPaid += fills;
  if (anim) anim->Play("AchievementsRewardPanelCompleted");
  // An inactive panel skips the delayed refresh; its label is refreshed by OnEnable at the next
  // opening.
  if (gameObject()->activeInHierarchy()) StartCoroutine(RefreshRubinsLater(), "RefreshRubins");
  AchievementsManager::instance->RewardPlayer(fills);
}

void AchievementRewardPanel::ResetCounter(int64_t fills) {
  auto* record = Record();
  if (!record || fills <= 0) return;
  // The new minimum stays at or below newValue (an int), so it fits the record.
  const int64_t min =
      std::min<int64_t>(int64_t{record->rewardAmountSliderMinValue} + fills * Width(), std::numeric_limits<int>::max());
  record->rewardAmountSliderMinValue = static_cast<int>(min);
  if (slider) {
    slider->minValue = static_cast<float>(min);
    slider->maxValue = static_cast<float>(min + Width());
    AchievementSlider::NotifyBounds(*slider);
  }
  // Replaces the tween UpdateSliderValueFor has just started, so a single tween drives the bar.
  TweenTo(newValue);
}

void AchievementRewardPanel::UpdateRubinsCounter() {
  if (rubinsCounter) rubinsCounter->UpdateCounter();
}

platform::Routine AchievementRewardPanel::RefreshRubinsLater() {
  co_await platform::WaitForSecondsRealtime(rubinsRefreshDelay);
  UpdateRubinsCounter();
}

}  // namespace game
