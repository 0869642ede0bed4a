#include "flow/AchievementCurrentValueTxt.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// The value truncated toward zero; the slider keeps finite values, and a bar reads 32-bit
// record values, so the range is that of a long long.
std::string Digits(double v) {
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

}  // namespace

void AchievementCurrentValueTxt::Awake() {
  if (!slider) return;
  platform::Ref<AchievementCurrentValueTxt> self = this;
  slider->onValueChanged.AddListener([self](float) {
    if (self) self->UpdateTxtValue();
  });
}

void AchievementCurrentValueTxt::OnEnable() { UpdateTxtValue(); }

void AchievementCurrentValueTxt::UpdateTxtValue() {
  if (!slider) return;
  const double base = relativeToMin ? slider->minValue : 0.0;
  if (txt) txt->text = Digits(static_cast<double>(slider->value()) - base);
  if (maxTxt) maxTxt->text = maxPrefix + Digits(static_cast<double>(slider->maxValue) - base);
}

}  // namespace game
