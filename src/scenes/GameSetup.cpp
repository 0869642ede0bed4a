#include "scenes/GameSetup.h"

#include "base/AudioManagerScript.h"
#include "flow/ComfortSettings.h"
#include "meta/AchievementsManager.h"
#include "scenes/AchievementsData.h"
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

// First-run achievements from assets/meta/achievements.json: titles, tier targets, the points
// one claim adds to the reward bar, the bar's width and what a full bar pays; and the texts of
// the descriptions (those are not saved).
void SetUpAchievements(AchievementsManager& a) {
  const achievements_data::File& data = achievements_data::Data();
  for (size_t i = 0; i < a.achievementsValues.size() && i < data.entries.size(); ++i) {
    auto& v = a.achievementsValues[i];
    const achievements_data::Entry& e = data.entries[i];
    v.name = e.name;
    v.newValues = e.targets;
    v.price = e.price;
    v.maxValue = e.targets.empty() ? 0 : e.targets.front();
  }
  for (size_t i = 0; i < a.descriptions.size() && i < data.descriptions.size(); ++i) {
    const achievements_data::Description& d = data.descriptions[i];
    a.descriptions[i] = {d.prefix, d.suffix, d.singular, d.number};
  }
  a.achievementsManagerData.rewardAmount = data.rewardAmount;
  a.achievementsManagerData.achievementsToCompleteForReward = data.barWidth;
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
