/*
 * Copies the stored best score into a label on request; without either, the old text stays.
 */
#include "state/BestScore.h"

#include <string>

#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void BestScore::UpdateBestScore() {
  if (!GameManager::instance || !text) return;
  text->text = std::to_string(GameManager::instance->gameManagerData.bestScore);
}

}  // namespace game
