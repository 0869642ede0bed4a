/*
 * Flips and shows one boolean of the live record, picked by a pointer to member so that one class
 * can serve different flags.
 */
#include "flow/SettingToggle.h"

#include "platform/ui/Label.h"

namespace game {

void SettingToggle::OnEnable() { UpdateText(); }

bool SettingToggle::value() const {
  return GameManager::instance && field && GameManager::instance->gameManagerData.*field;
}

void SettingToggle::Toggle() {
  if (!GameManager::instance || !field) return;
  // A reference, so the flip changes the record itself.
  bool& flag = GameManager::instance->gameManagerData.*field;
  flag = !flag;
  UpdateText();
}

void SettingToggle::UpdateText() {
  if (text) text->text = value() ? onText : offText;
}

}  // namespace game
