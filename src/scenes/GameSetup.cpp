#include "scenes/GameSetup.h"

#include "base/AudioManagerScript.h"
#include "flow/ComfortSettings.h"
#include "meta/AchievementsManager.h"
#include "scenes/AdsSetup.h"
#include "scenes/Palette.h"
#include "scenes/SaveSetup.h"
#include "scenes/SoundBank.h"
#include "state/GameManager.h"

namespace game::setup {

std::shared_ptr<platform::AudioMixer> Mixer() {
  static std::shared_ptr<platform::AudioMixer> mixer = MakeGameMixer();
  return mixer;
}

namespace {

// First-run achievements. Targets grow roughly by 2.5x so that each tier takes a few runs more
// than the last; points are what one claim adds to the reward bar.
void SetUpAchievements(AchievementsManager& a) {
  struct Entry {
    const char* name;
    std::vector<int> targets;
    int price;
  };
  const Entry entries[AchievementsManager::kCount] = {
      {"Web Hunter", {10, 25, 60, 150, 400, 1000}, 1},
      {"Big Catch", {2, 3, 4, 5, 6, 8}, 1},
      {"High Flyer", {10, 30, 80, 200, 500, 1000}, 1},
      {"Power Dash", {1}, 1},
      // One tier: every level unlocked. Level 0 is open from the start and the unlocked index
      // stops at the last level, so all of them open means an index of the count - 1.
      {"Level Master", {setup::kLevelCount - 1}, 2},
  };
  for (int i = 0; i < AchievementsManager::kCount; ++i) {
    auto& v = a.achievementsValues[static_cast<size_t>(i)];
    v.name = entries[i].name;
    v.newValues = entries[i].targets;
    v.price = entries[i].price;
    v.maxValue = entries[i].targets.front();
  }
  // Three claimed completions fill the bar, which pays 25 rubies.
  a.achievementsManagerData.rewardAmount = 25;
  a.achievementsManagerData.achievementsToCompleteForReward = 3;
}

}  // namespace

platform::GameObject* BuildGameManager() {
  platform::GameObject* obj = platform::GameObject::Create("GameManager");
  auto* achievements = obj->AddComponent<AchievementsManager>(SetUpAchievements);
  obj->AddComponent<GameManager>([&](GameManager& gm) {
    gm.achievementsManager = achievements;
    // An interstitial is asked for every third death.
    gm.gameManagerData.adPopupMaxNumber = 3;
  });
  std::shared_ptr<platform::AudioMixerGroup> sfx = Mixer()->FindGroup("SFX");
  AddSoundRegistry(obj, sfx);
  AddSavingData(obj);
  AddAdsManager(obj);
  // The player's comfort settings, applied in every scene from the record.
  obj->AddComponent<ComfortSettings>()->colorBlindRemap = palette::ColorBlindRemap();
  return obj;
}

}  // namespace game::setup
