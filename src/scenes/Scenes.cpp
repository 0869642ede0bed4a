#include "scenes/Scenes.h"

#include "platform/core/World.h"
#include "scenes/AdsSetup.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShopScene.h"
#include "scenes/SurvivalScene.h"

namespace game {

void RegisterScenes() {
  setup::UseAdvertLook();
  platform::World::RegisterScene("MenuScene", BuildMenuScene);
  platform::World::RegisterScene("SurvivalScene", BuildSurvivalScene);
  platform::World::RegisterScene("GameScene", BuildGameScene);
  RegisterShopTemplates();
  platform::World::RegisterScene("ShopScene", BuildShopScene);
  // The level selection opens the same scene: level mode starts on its selector.
  platform::World::RegisterScene("LevelSelecterScene", BuildGameScene);
}

}  // namespace game
