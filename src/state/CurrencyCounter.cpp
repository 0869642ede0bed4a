/*
 * Writes the amount supplied by a subclass into a label, then plays the animation; label and
 * animation are each optional.
 */
#include "state/CurrencyCounter.h"

#include <string>

#include "platform/anim/AnimationPlayer.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void CurrencyCounter::Start() { UpdateCounter(); }

void CurrencyCounter::UpdateCounter() {
  if (!GameManager::instance) return;
  if (text) text->text = std::to_string(Amount());
  if (anim) anim->Play();
}

}  // namespace game
