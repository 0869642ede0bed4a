/*
 * Cycles the arena between its normal wall set and randomly drawn special ones. One endless
 * coroutine waits, lets CheckScore grow the pool, then has SpawnRandomMode draw from it and switch
 * the sets. The pool persists between cycles, and its first entry must be the normal mode, because
 * RndMode skips that slot.
 */
#include "arena/ModeSpawner.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "state/GameManager.h"

namespace game {

using Mode = ModeData::Mode;

void ModeSpawner::Start() { StartCoroutine(SpawningCoroutine(), "SpawningCoroutine"); }

platform::Routine ModeSpawner::SpawningCoroutine() {
  for (;;) {
    co_await platform::WaitForSecondsRealtime(spawnInterval);
    if (!canSpawn) continue;
    CheckScore();
    if (availableModes.size() <= 1) continue;
    SpawnRandomMode();
    co_await platform::WaitForSeconds(activeInterval);
    currentMode = Mode::NormalMode;
    EnableOneWallsMode(0);
  }
}

void ModeSpawner::CheckScore() {
  int score = GameManager::instance ? GameManager::instance->gameManagerData.score : 0;
  for (const ModeData& data : modeData) {
    if (data.minScore > score) continue;
    if (std::find(availableModes.begin(), availableModes.end(), data.mode) != availableModes.end()) continue;
    availableModes.push_back(data.mode);
    // Stopping after one addition spreads the modes over cycles: with thresholds 0, 10 and 20 and
    // a score of 25, the first cycle adds just the normal mode, and the second adds a special one
    // and makes the first switch.
    return;
  }
}

Mode ModeSpawner::RndMode() const {
  if (availableModes.size() < 2) return Mode::NormalMode;
  // Starting at 1 leaves out the normal mode; a pool of 4 gives index 1, 2 or 3.
  int index = platform::Random::Range(1, static_cast<int>(availableModes.size()));
  return availableModes[static_cast<size_t>(index)];
}

void ModeSpawner::SpawnRandomMode() {
  Mode mode = RndMode();
  currentMode = mode;
  int index = 0;
  switch (mode) {
    case Mode::DarkMode:
      index = 1;
      break;
    case Mode::BounceMode:
      index = 2;
      break;
    case Mode::FireMode:
      index = 3;
      break;
    default:
      index = 0;
      break;
  }
  EnableOneWallsMode(index);
}

void ModeSpawner::EnableOneWallsMode(int index) {
  for (const platform::Ref<platform::GameObject>& set : wallsToEnable)
    if (set && set->activeSelf()) set->SetActive(false);
  if (index < 0 || index >= static_cast<int>(wallsToEnable.size())) return;
  if (const platform::Ref<platform::GameObject>& set = wallsToEnable[static_cast<size_t>(index)]) set->SetActive(true);
}

}  // namespace game
