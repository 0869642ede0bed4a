#include "state/DiamondsCounter.h"

#include <string>

#include "platform/anim/AnimationPlayer.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void DiamondsCounter::Start() { UpdateCounter(); }

void DiamondsCounter::UpdateCounter() {
  if (!GameManager::instance) return;
  if (text) text->text = std::to_string(GameManager::instance->gameManagerData.diamondsCounter);
  if (anim) anim->Play();
}

}  // namespace game
