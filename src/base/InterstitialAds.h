#pragma once
// The advert pacing the game manager asks for after enough deaths: the advert manager registers
// itself here when it registers, so that the game-state holder need not know it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class InterstitialAds : public platform::Component {
 public:
  /// The live advert manager (empty while none is registered).
  static platform::Ref<InterstitialAds> current;

  /// Show an interstitial advert when one is ready.
  virtual void ShowInterstitialAd() = 0;
};

}  // namespace game
