#pragma once
// The reward bar of the achievements screen: claimed completions add their points, and each
// time the bar fills the player is paid rubies. Its range and points live in the model's
// AchievementsManagerData, so the bar is the same whenever the screen opens.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Label;
class Slider;
}  // namespace platform

namespace game {

class RubinsCounter;

class AchievementRewardPanel : public platform::Component {
 public:
  platform::Ref<platform::Slider> slider;
  /// Plays "AchievementsRewardPanelCompleted" at a payment; may be empty.
  platform::Ref<platform::Animator> anim;
  /// The rubies label.
  platform::Ref<RubinsCounter> rubinsCounter;
  /// Optional: what a full bar pays, written at each opening as rewardAmountText with "{n}"
  /// replaced by the record's rewardAmount.
  platform::Ref<platform::Label> rewardAmountTxt;
  std::string rewardAmountText = "+{n}";
  /// Real seconds of the bar's fill tween.
  float timeToUpdate = 0.7f;
  /// Real seconds after a payment at which the presentation refreshes the rubies label.
  float rubinsRefreshDelay = 0.35f;
  /// The bar's points, ahead of the tween.
  int newValue = 0;
  /// Fills paid since the screen was built (the state dump shows it).
  int64_t fillsPaid = 0;

  /// Enable hook (the screen opens): SetValue().
  void OnEnable() override;
  /// The bar from the record (and the reward text): minimum := rewardAmountSliderMinValue, maximum := minimum + the
  /// bar's width (achievementsToCompleteForReward), value and newValue := rewardAmountSliderValue
  /// (points above the range are kept, and fills they complete are paid now).
  void SetValue();
  /// A claim of `value` points: newValue += value (held at the int limits) into the record,
  /// the bar tweens there (real time, tween id 1001), then CheckIfCompleted().
  void UpdateSliderValueFor(int value);
  /// When newValue has reached the maximum: every full width of points above the minimum is
  /// one fill, all paid at once (ResetCounter by that many, the payment presentation, the
  /// model's RewardPlayer for each fill). Computed, not repeated, so any number of fills takes
  /// the same time.
  void CheckIfCompleted();
  /// Moves the range up by `fills` widths (minimum := the old maximum for one fill), re-tweens
  /// to newValue and stores the new minimum in the record.
  void ResetCounter(int64_t fills = 1);
  /// Refreshes the rubies label (RubinsCounter.UpdateCounter); the payment presentation calls
  /// it rubinsRefreshDelay real seconds after a payment, and the screen at each opening.
  void UpdateRubinsCounter();
  /// The bar's width in points: achievementsToCompleteForReward, at least 1.
  static int Width();

 private:
  void TweenTo(int value);
  platform::Routine RefreshRubinsLater();
};

}  // namespace game
