/*
 * Links the game and the advert service in both directions: requests go out by placement name, and
 * notices return through the listener registered in Start. ShowRewardedVideo returns only whether
 * the video was asked for; the outcome reaches GameManager later, through OnAdFinished.
 */
#include "flow/AdsManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

namespace game {

platform::Ref<AdsManager> AdsManager::instance;

void AdsManager::Awake() {
  if (!instance) {
    instance = this;
    InterstitialAds::current = this;
  }
}

void AdsManager::Start() {
  platform::AdService& service = platform::AdService::Get();
  // Registered before Initialize, so a notice sent during initialisation is not missed.
  service.AddListener(this);
  service.Initialize(gameId, testMode);
}

void AdsManager::OnDestroy() {
  // The service may already be gone when the whole world shuts down.
  for (platform::AdService* s : world().FindObjectsOfType<platform::AdService>(true)) s->RemoveListener(this);
}

void AdsManager::ShowInterstitialAd() {
  platform::AdService& service = platform::AdService::Get();
  if (service.IsReady()) {
    service.Show(InterstitialId);
    if (GameManager::instance) GameManager::instance->gameManagerData.numberOfDeaths = 0;
  } else {
    platform::Log::Warning("Interstitial ad not ready at the moment! Please try again later!");
  }
}

bool AdsManager::ShowRewardedVideo() {
  platform::AdService& service = platform::AdService::Get();
  if (service.IsReady(RewardedId)) {
    service.Show(RewardedId);
    return true;
  }
  platform::Log::Warning("Rewarded video is not ready at the moment! Please try again later!");
  return false;
}

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}

void AdsManager::OnAdFinished(const std::string& placement, platform::ShowResult result) {
  // Interstitials report their end here too; without this test, closing one could continue or end
  // a survival run.
  if (placement != RewardedId) return;
  if (!GameManager::instance) return;
  if (result == platform::ShowResult::Finished)
    GameManager::instance->RespawnPlayerOnSurvivalMode();
  else
    GameManager::instance->ErrorRespawnPlayerOnSurvivalMode();
}

}  // namespace game
