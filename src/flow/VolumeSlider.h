#pragma once
// The settings screen's volume: a slider over the record's soundVolume (0..1) and a label with
// the value in percent. While the value moves, a short sound lets the player hear the new level
// (at most one every `previewEvery` seconds of real time).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
class Slider;
}  // namespace platform

namespace game {

class VolumeSlider : public platform::Component {
 public:
  platform::Ref<platform::Slider> slider;
  /// Shows the value: `format` with "{}" replaced by the percent (a whole number).
  platform::Ref<platform::Label> valueText;
  std::string format = "{}%";
  /// The game sound heard at the new volume while it changes (empty: none).
  std::string previewSound;
  /// Real seconds between two previews while the value keeps changing.
  float previewEvery = 0.15f;

  /// Creation hook: the slider's changes go to the record.
  void Awake() override;
  /// Enable hook (also when the screen opens): the slider and the label show the record's
  /// value, without counting as a change.
  void OnEnable() override;
  /// A new value from the slider: soundVolume := value (applied at once by ComfortSettings).
  void SetVolume(float value);

 private:
  void UpdateText();
  float lastPreview_ = -1e9f;
};

}  // namespace game
