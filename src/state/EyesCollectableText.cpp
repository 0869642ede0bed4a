/*
 * Polls the record each frame, so a changed eye count shows without any notification.
 */
#include "state/EyesCollectableText.h"

#include <string>

#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void EyesCollectableText::Update() {
  if (!GameManager::instance || !text) return;
  text->text = std::to_string(GameManager::instance->gameManagerData.eyesCollected);
}

}  // namespace game
