/*
 * Takes a snapshot of the score on each enable, so reopening the panel refreshes it.
 */
#include "state/PauseMenuScore.h"

#include <string>

#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void PauseMenuScore::OnEnable() {
  if (!GameManager::instance || !text) return;
  text->text = std::to_string(GameManager::instance->gameManagerData.score);
}

}  // namespace game
