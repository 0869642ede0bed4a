/*
 * Fills the run summary once at start; later calls to UpdateCounters refresh it.
 */
#include "state/CollectablesPanelTextUpdate.h"

#include <string>

#include "platform/ui/Label.h"
#include "state/GameManager.h"

namespace game {

void CollectablesPanelTextUpdate::Start() { UpdateCounters(); }

void CollectablesPanelTextUpdate::UpdateCounters() {
  if (!GameManager::instance) return;
  const auto& d = GameManager::instance->gameManagerData;
  // Size is tested before the entry, so a shorter list is never read past its end.
  if (text.size() > 0 && text[0]) text[0]->text = std::to_string(d.hoopsCollectedInOneRound);
  if (text.size() > 1 && text[1]) text[1]->text = std::to_string(d.killedEnemiesInOneRound);
}

}  // namespace game
