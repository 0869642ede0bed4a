/*
 * Works out from a button's own state and its enclosing groups whether it can be used and which
 * tint it shows.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace platform {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && Ui::GroupsInteractable(*gameObject());
}

Color Button::CurrentTint() const {
  // Disabled wins over pressed. Unlike IsInteractable, this ignores whether the component is
  // enabled and active.
  if (!interactable || !Ui::GroupsInteractable(*gameObject())) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

}  // namespace platform
