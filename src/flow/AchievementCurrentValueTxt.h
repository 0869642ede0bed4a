#pragma once
// A number label that mirrors a slider: the bar's value as a whole number, refreshed whenever
// the value changes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
class Slider;
}  // namespace platform

namespace game {

class AchievementCurrentValueTxt : public platform::Component {
 public:
  platform::Ref<platform::Label> txt;
  platform::Ref<platform::Slider> slider;
  /// Optional: shows maxPrefix and the slider's maximum at each refresh (the target beside
  /// the progress).
  platform::Ref<platform::Label> maxTxt;
  std::string maxPrefix = "/ ";
  /// Shows the value and the maximum above the slider's minimum (a bar whose range moves on,
  /// such as the reward bar, reads "2 / 3" on any range).
  bool relativeToMin = false;

  /// Creation hook: listens to the slider's value changes.
  void Awake() override;
  /// Enable hook: UpdateTxtValue() (the bounds may have changed while it was off).
  void OnEnable() override;
  /// txt := the slider's value truncated toward zero, in decimal digits (maxTxt likewise).
  void UpdateTxtValue();
};

}  // namespace game
