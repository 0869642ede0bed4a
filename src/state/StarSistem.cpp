/*
 * Turns move counts into stars and mirrors them on the selector panels. A finished level is scored
 * into the saved list, the panels are redrawn from that list, and only then is the move counter
 * cleared. Refresh() runs before the list is used because the manager may hold a different record
 * than last time.
 */
#include "state/StarSistem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "state/GameManager.h"
#include "state/StarSistemDataSaveable.h"

namespace game {

void StarSistem::Refresh() {
  if (GameManager::instance) starSistemDataSaveable = GameManager::instance->starSistemDataSaveable;
}

void StarSistem::Start() { UpdateStars(); }

int StarSistem::StarsFor(int moves, int par) {
  if (moves <= par) return 3;
  if (moves == par + 1) return 2;
  return 1;
}

// Without a manager it returns early: nothing is scored, redrawn or zeroed.
void StarSistem::LevelFinished(int lvlIndex) {
  Refresh();
  if (!GameManager::instance) return;
  auto& record = GameManager::instance->gameManagerData;
  if (starSistemDataSaveable && lvlIndex >= 0 && lvlIndex < static_cast<int>(starSistemDataSaveable->levels.size())) {
    auto& entry = starSistemDataSaveable->levels[static_cast<size_t>(lvlIndex)];
    // With par 4 and 6 moves the result is 1 star, but a stored 3 stays 3.
    entry.stars = std::max(entry.stars, StarsFor(record.moveCount, entry.minMoves));
  }
  UpdateStars();
  record.moveCount = 0;
}

void StarSistem::UpdateStars() {
  Refresh();
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i]) continue;
    platform::Transform* holder = images[i]->transform().GetChild(0);
    if (!holder) continue;
    int stars = 0;
    if (starSistemDataSaveable && i < starSistemDataSaveable->levels.size())
      stars = starSistemDataSaveable->levels[i].stars;
    // A panel past the end of the list has 0 stars, so its children all go off.
    for (int k = 0; k < holder->childCount(); ++k) holder->GetChild(k)->gameObject()->SetActive(k < stars);
  }
}

int StarSistem::GetLevelMinMoves(int lvlIndex) const {
  if (GameManager::instance && GameManager::instance->starSistemDataSaveable) {
    const auto& levels = GameManager::instance->starSistemDataSaveable->levels;
    if (lvlIndex < 0 || lvlIndex >= static_cast<int>(levels.size())) return 0;
    return levels[static_cast<size_t>(lvlIndex)].minMoves;
  }
  if (lvlIndex < 0 || lvlIndex >= static_cast<int>(levelMinMoves.size())) return 0;
  return levelMinMoves[static_cast<size_t>(lvlIndex)];
}

}  // namespace game
