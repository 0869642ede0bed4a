#include "scenes/Scenes.h"

#include "platform/core/World.h"
#include "scenes/AdsSetup.h"
#include "scenes/MenuScene.h"
#include "scenes/SurvivalScene.h"

namespace game {

void RegisterScenes() {
  setup::UseAdvertLook();
  platform::World::RegisterScene("MenuScene", BuildMenuScene);
  platform::World::RegisterScene("SurvivalScene", BuildSurvivalScene);
}

}  // namespace game
