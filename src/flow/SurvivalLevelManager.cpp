#include "flow/SurvivalLevelManager.h"

namespace game {

void SurvivalLevelManager::GameOver() {}

}  // namespace game
