#include "state/RubinsCounter.h"

#include <string>

#include "platform/anim/AnimationPlayer.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void RubinsCounter::Start() { UpdateCounter(); }

void RubinsCounter::UpdateCounter() {
  if (!GameManager::instance) return;
  if (text) text->text = std::to_string(GameManager::instance->gameManagerData.rubinsCounter);
  if (anim) anim->Play();
}

}  // namespace game
