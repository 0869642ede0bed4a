/*
 * Completes achievements tier by tier from five counters and pays rubies for the reward bar. A
 * check copies an entry's counter into its record, compares it with the target at indexOfValue
 * and, on success, moves to the next target and raises indexOfValueCompleted, the tally of
 * unclaimed completions. Claims lower that tally, and canComplete decides whether a check does
 * anything. Descriptions print maxValue, so it has to be updated before the text is asked for.
 */
#include "meta/AchievementsManager.h"

#include <cstdint>
#include <limits>

#include "base/RubyPurse.h"
#include "base/SaturatingAdd.h"
#include "meta/AchievementPopUps.h"
#include "platform/core/World.h"

namespace game {

platform::Ref<AchievementsManager> AchievementsManager::instance;

int AchievementsManager::AchievementsValues::GetNewValue() {
  if (indexOfValue >= 0 && indexOfValue < static_cast<int>(newValues.size()))
    return newValues[static_cast<size_t>(indexOfValue)];
  canComplete = false;
  // A current value of 7 gives 14, which the 7 < 14 test in CheckIfAchievementsCompleted reads as
  // not reached.
  return SaturatingAdd(currentValue, currentValue);
}

void AchievementsManager::AchievementsValues::UpdateMaxValue() {
  if (indexOfValue >= 0 && indexOfValue < static_cast<int>(newValues.size()))
    maxValue = newValues[static_cast<size_t>(indexOfValue)];
}

void AchievementsManager::AchievementsValues::UpdateMaxValueOfCompleted() {
  if (indexOfValue < static_cast<int>(newValues.size())) {
    // Both come from the save file: the difference of two 32-bit values needs 64 bits.
    const int64_t oldest = int64_t{indexOfValue} - indexOfValueCompleted;
    // With targets {10, 50, 100}, indexOfValue 2 and one unclaimed completion, oldest is 1 and
    // maxValue becomes 50, the tier waiting to be claimed, not the 100 being worked on. Saved
    // numbers that do not fit together leave maxValue as it was.
    if (oldest >= 0 && oldest < static_cast<int64_t>(newValues.size()))
      maxValue = newValues[static_cast<size_t>(oldest)];
  } else if (indexOfValueCompleted < 1) {
    isDisabled = true;
  }
  canComplete = indexOfValueCompleted < 1;
}

void AchievementsManager::AchievementsValues::IndexOfValueCompletedDecrease() {
  indexOfValueCompleted = SaturatingAdd(indexOfValueCompleted, -1);
  // Going from 2 to 1 keeps the entry closed; going from 1 to 0 opens it for checks again.
  canComplete = indexOfValueCompleted <= 0;
}

void AchievementsManager::AchievementsManagerData::Reset(int index) {
  if (index == 0) enemiesKilledTotal = 0;
  if (index == 1) multiKill = 0;
  if (index == 2) score = 0;
}

void AchievementsManager::AchievementsManagerData::ResetWhenDead() {
  // enemiesKilledTotal is left out, so that tally carries over from run to run.
  multiKill = 0;
  score = 0;
}

void AchievementsManager::Awake() {
  if (!instance) instance = this;
}

int AchievementsManager::Counter(int index) const {
  const auto& d = achievementsManagerData;
  switch (index) {
    case 0:
      return d.enemiesKilledTotal;
    case 1:
      return d.multiKill;
    case 2:
      return d.score;
    case 3:
      return d.powerUpCollected;
    case 4:
      return d.levelsUnlocked;
    default:
      return 0;
  }
}

void AchievementsManager::SetCurrentValues(int index) {
  if (index >= 0 && index < kCount && index < static_cast<int>(achievementsValues.size())) {
    achievementsValues[static_cast<size_t>(index)].currentValue = Counter(index);
    return;
  }
  for (size_t i = 0; i < achievementsValues.size(); ++i)
    achievementsValues[i].currentValue = Counter(static_cast<int>(i));
}

void AchievementsManager::CheckIfAchievementsCompleted(int i) {
  if (i < 0 || i >= static_cast<int>(achievementsValues.size())) return;
  auto& entry = achievementsValues[static_cast<size_t>(i)];
  if (!entry.canComplete) return;
  SetCurrentValues(i);
  if (entry.currentValue < entry.GetNewValue()) return;
  entry.indexOfValue = SaturatingAdd(entry.indexOfValue, 1);
  entry.indexOfValueCompleted = SaturatingAdd(entry.indexOfValueCompleted, 1);
  // The counter restarts before the second copy, so currentValue shows progress towards the new
  // tier: 12 kills against a target of 10 leave 0, not 2. Entries 3 and 4 have no reset and keep
  // their counts.
  achievementsManagerData.Reset(i);
  SetCurrentValues(i);
  // The pop-up is optional: a scene without one still records the completion.
  if (auto* displayer = world().FindObjectOfType<AchievementPopUps>()) displayer->SpawnAchievement(i);
}

void AchievementsManager::UpdateAchievementsMaxValue(int index) {
  if (index >= 0 && index < static_cast<int>(achievementsValues.size()))
    achievementsValues[static_cast<size_t>(index)].UpdateMaxValue();
}

std::string AchievementsManager::AchievementsUIText(int index, int nameOrDesc) const {
  if (index < 0 || index > 4 || index >= static_cast<int>(achievementsValues.size())) return "";
  const auto& entry = achievementsValues[static_cast<size_t>(index)];
  if (nameOrDesc == 0) return entry.name;
  const DescriptionText& d = descriptions[static_cast<size_t>(index)];
  if (!d.number) return d.prefix;
  // With the default texts a maxValue of 1 reads "Kill 1 Enemy." for entry 0, while entry 1 has no
  // singular form and keeps its plural suffix.
  const std::string& suffix = entry.maxValue == 1 && !d.singularSuffix.empty() ? d.singularSuffix : d.suffix;
  return d.prefix + std::to_string(entry.maxValue) + suffix;
}

void AchievementsManager::RewardPlayer() { RewardPlayer(1); }

void AchievementsManager::RewardPlayer(int64_t times) {
  if (!RubyPurse::current || times <= 0) return;
  // Both factors may come from the save file: the product is taken in 64 bits and held at
  // the purse's limit, so many fills at once pay what the same fills paid one by one.
  const int64_t each = achievementsManagerData.rewardAmount;
  constexpr int64_t kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  int64_t total = 0;
  // Dividing first keeps a huge `times` from overflowing even 64 bits. At 100 rubies a fill,
  // 2147483647 / 100 is 21474836: that many fills pay 2147483600, and one more is held at the
  // limit.
  if (each != 0 && times > (each > 0 ? kMax / each : kMin / each))
    total = each > 0 ? kMax : kMin;
  else
    total = each * times;
  RubyPurse::current->AddRubies(static_cast<int>(total));
}

void AchievementsManager::PowerUpCollected() {
  // A flag, not a tally: further power-ups leave it at 1.
  achievementsManagerData.powerUpCollected = 1;
  CheckIfAchievementsCompleted(3);
}

}  // namespace game
