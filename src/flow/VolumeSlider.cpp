/*
 * Ties a slider to the stored volume in both directions: changes are clamped and saved, and
 * enabling the screen copies the saved value back. The label is built from the saved value, not
 * from the slider, so it shows what was really stored.
 */
#include "flow/VolumeSlider.h"

#include <cmath>

#include "base/AudioManagerScript.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "state/GameManager.h"

namespace game {

void VolumeSlider::Awake() {
  if (!slider) return;
  platform::Ref<VolumeSlider> self = this;
  slider->onValueChanged.AddListener([self](float v) {
    if (self) self->SetVolume(v);
  });
}

void VolumeSlider::OnEnable() {
  if (slider && GameManager::instance)
    slider->SetValueWithoutNotify(GameManager::instance->gameManagerData.soundVolume);
  UpdateText();
}

void VolumeSlider::SetVolume(float value) {
  if (!GameManager::instance || !std::isfinite(value)) return;
  // 1.3 is stored as 1 and -0.2 as 0; NaN and infinities were dropped above.
  GameManager::instance->gameManagerData.soundVolume = std::fmin(std::fmax(value, 0.0f), 1.0f);
  UpdateText();
  const float now = platform::Time::unscaledTime();
  // With previewEvery at 0.15, changes at 0, 0.10 and 0.16 seconds sound on the first and third.
  // The far negative start of lastPreview_ lets the first change through.
  if (!previewSound.empty() && AudioManagerScript::instance && now - lastPreview_ >= previewEvery) {
    lastPreview_ = now;
    AudioManagerScript::instance->Play(previewSound);
  }
}

void VolumeSlider::UpdateText() {
  if (!valueText || !GameManager::instance) return;
  // Rounds to the nearest whole number: 0.456 shows as 46.
  const long percent = std::lround(GameManager::instance->gameManagerData.soundVolume * 100.0f);
  std::string s = format;
  const size_t at = s.find("{}");
  // A format without "{}" is shown unchanged.
  if (at != std::string::npos) s.replace(at, 2, std::to_string(percent));
  valueText->text = s;
}

}  // namespace game
