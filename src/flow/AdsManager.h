#pragma once
// The game's side of the advert service: starts the service, shows an interstitial advert after
// a number of deaths and the rewarded video that buys one continue of a survival run, and turns
// the rewarded video's result into a continue or the end of the run.
#include <string>

#include "base/InterstitialAds.h"
#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace game {

class AdsManager : public InterstitialAds, public platform::AdListener {
 public:
  /// The live advert manager (registered only: a later copy stays unregistered, nothing is
  /// removed, and the manager does not outlive its scene by itself).
  static platform::Ref<AdsManager> instance;

  /// The app's identifier with the advertising service (a build setting).
  std::string gameId = SILKLOOP_AD_GAME_ID;
  /// Banner placement (banners are never shown).
  std::string bannerId = "Banner_Android";
  std::string InterstitialId = "Interstitial_Android";
  std::string RewardedId = "Rewarded_Android";
  /// Ask the service for test adverts (a build setting).
  bool testMode = SILKLOOP_AD_TEST_MODE != 0;

  /// Creation hook: registers as `instance` (and as the game manager's InterstitialAds) when it
  /// is empty or its object is gone.
  void Awake() override;
  /// First-frame hook: listens to the service, then initialises it with gameId and testMode.
  void Start() override;
  /// Destroy hook: stops listening to the service.
  void OnDestroy() override;

  /// Called by GameManager.UpdateAdProperties once enough deaths were counted: shows the
  /// interstitial and restarts the death count when an advert is ready; otherwise logs and
  /// leaves the count, so the next death asks again.
  void ShowInterstitialAd() override;
  /// The continue panel's accept control: shows the rewarded video when it is ready (true);
  /// otherwise logs and the continue panel stays up (false).
  bool ShowRewardedVideo();
  /// Banners are never shown: both do nothing.
  void ShowBanner();
  void HideBanner();

  /// Service notices, on the main thread between frames. Only a finished rewarded video
  /// matters: Finished continues the survival run, Skipped and Failed end it.
  void OnAdFinished(const std::string& placement, platform::ShowResult result) override;
  void OnAdReady(const std::string& placement) override {}
  void OnAdError(const std::string& message) override {}
  void OnAdStarted(const std::string& placement) override {}
};

}  // namespace game
