/*
 * Turns one back press into at most one click: empty or non-interactable entries are passed over
 * and the loop ends at the first hit.
 */
#include "flow/BackKeyButtons.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace game {

void BackKeyButtons::Update() {
  if (!world().input().backPressedThisFrame()) return;
  for (const platform::Ref<platform::Button>& b : buttons)
    if (b && b->IsInteractable()) {
      b->Click();
      return;
    }
}

}  // namespace game
