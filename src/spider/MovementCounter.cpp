#include "spider/MovementCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"
#include "state/StarSistem.h"

namespace game {

void MovementCounter::Start() { UpdateCounter(); }

void MovementCounter::UpdateCounter() {
  if (!text) return;
  int moves = 0;
  int par = 0;
  if (GameManager::instance) {
    const auto& d = GameManager::instance->gameManagerData;
    moves = d.moveCount;
    if (starSistem) par = starSistem->GetLevelMinMoves(d.levelIndexSelected);
  }
  text->text = std::to_string(moves) + " / " + std::to_string(par);
}

void MovementCounter::Activate() {
  gameObject()->SetActive(true);
  if (GameManager::instance) GameManager::instance->gameManagerData.moveCount = 0;
  UpdateCounter();
}

void MovementCounter::Deactivate() { gameObject()->SetActive(false); }

}  // namespace game
