/*
 * Puts an advert manager on a scene's game manager object, setting the advert card's colours from
 * the game's palette first.
 */
#include "scenes/AdsSetup.h"

#include "flow/AdsManager.h"
#include "platform/ads/AdService.h"
#include "scenes/Palette.h"

namespace game::setup {

void UseAdvertLook() {
  platform::AdCardLook look;
  look.backdrop = palette::Named("advertBackdrop");
  look.card = palette::Named("advertCard");
  look.accent = palette::kHoop;
  look.text = palette::kText;
  look.dim = palette::Named("advertDim");
  look.track = palette::Named("advertTrack");
  platform::AdService::SetLook(look);
}

void AddAdsManager(platform::GameObject* gameManagerObject) {
  // With a null object nothing happens at all: the card's look stays unset as well.
  if (!gameManagerObject) return;
  UseAdvertLook();  // before the service's first use builds its card
  gameManagerObject->AddComponent<AdsManager>();
}

}  // namespace game::setup
