#include "arena/HoopsSpawner.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "state/GameManager.h"

namespace game {

void HoopsSpawner::Start() {
  InvokeRepeating("CheckScore", 0.0f, 2.0f, [this] { CheckScore(); });
}

void HoopsSpawner::CheckScore() {
  int score = GameManager::instance ? GameManager::instance->gameManagerData.score : 0;
  if (score < scoreToSpawnHoop) return;
  // Tripling goes on for ever; it stops at the largest int rather than wrapping round.
  constexpr int kMax = std::numeric_limits<int>::max();
  scoreToSpawnHoop = scoreToSpawnHoop > kMax / 3 ? kMax : scoreToSpawnHoop * 3;
  hoopIndex += 1;
  if (hoopIndex < static_cast<int>(hoops.size())) ActivateHoop(hoopIndex);
}

void HoopsSpawner::ActivateHoop(int index) {
  if (index < 0 || index >= static_cast<int>(hoops.size())) return;
  if (hoops[static_cast<size_t>(index)]) hoops[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace game
