#pragma once
// A switch of the settings screen: one flag of the game-state record, flipped by its button and
// shown by its label ("Screen shake: On" / "Screen shake: Off").
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "state/GameManager.h"

namespace platform {
class Label;
}

namespace game {

class SettingToggle : public platform::Component {
 public:
  /// The record's flag this switch shows and flips.
  bool GameManager::GameManagerData::*field = nullptr;
  /// The label that shows the state.
  platform::Ref<platform::Label> text;
  /// Shown while the flag is true, and while it is false.
  std::string onText;
  std::string offText;

  /// Enable hook (also when the screen opens): UpdateText(), so the label shows the record as
  /// it is, a loaded save included.
  void OnEnable() override;
  /// The button's press: the flag := !flag (applied at once by ComfortSettings and the looks
  /// that read it), then UpdateText(). Nothing without a GameManager or a field.
  void Toggle();
  /// The label := onText while the flag is true, else offText.
  void UpdateText();
  /// The flag's value (false without a GameManager or a field).
  bool value() const;
};

}  // namespace game
