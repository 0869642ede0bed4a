#include "scenes/Scenes.h"

#include "platform/core/World.h"
#include "scenes/SurvivalScene.h"

namespace game {

void RegisterScenes() {
  platform::World::RegisterScene("SurvivalScene", BuildSurvivalScene);
  // Until the menu has its own screen, it opens straight onto the arena.
  platform::World::RegisterScene("MenuScene", BuildSurvivalScene);
}

}  // namespace game
