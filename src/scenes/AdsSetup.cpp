#include "scenes/AdsSetup.h"

#include "flow/AdsManager.h"

namespace game::setup {

void AddAdsManager(platform::GameObject* gameManagerObject) {
  if (!gameManagerObject) return;
  gameManagerObject->AddComponent<AdsManager>();
}

}  // namespace game::setup
