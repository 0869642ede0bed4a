#include "flow/SurvivalLevelManager.h"

namespace game {

void SurvivalLevelManager::GameOver() {}
void SurvivalLevelManager::ContinuePlaying() {}
void SurvivalLevelManager::ExitContinuePanel() {}

}  // namespace game
