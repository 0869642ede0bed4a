#pragma once
// The five achievements: per-entry records, the counter record, the completion check, the
// texts shown for an entry and the ruby payment of the reward bar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class AchievementsManager : public platform::Component {
 public:
  /// One achievement entry (saved).
  class AchievementsValues {
   public:
    std::string name;
    int maxValue = 0;
    int currentValue = 0;
    std::vector<int> newValues;
    int price = 0;
    int indexOfValue = 0;
    int indexOfValueCompleted = 0;
    bool isDisabled = false;
    bool canComplete = true;

    /// The next target, or (all reached) clears canComplete and returns 2 × currentValue.
    int GetNewValue();
    /// maxValue := the next target while one is left.
    void UpdateMaxValue();
    /// Run when the achievements screen shows the entry: maxValue := the oldest unclaimed
    /// target; canComplete := nothing unclaimed; disabled once finished.
    void UpdateMaxValueOfCompleted();
    /// A claim: one unclaimed completion fewer.
    void IndexOfValueCompletedDecrease();
  };

  /// The counters and the reward bar (saved), in declared order.
  class AchievementsManagerData {
   public:
    int rewardAmount = 0;
    int achievementsToCompleteForReward = 0;
    int rewardAmountSliderValue = 0;
    int rewardAmountSliderMinValue = 0;
    int enemiesKilledTotal = 0;
    int multiKill = 0;
    int score = 0;
    int powerUpCollected = 0;
    int levelsUnlocked = 0;

    /// 0: enemiesKilledTotal, 1: multiKill, 2: score := 0; other indexes do nothing.
    void Reset(int index);
    /// End of a survival run: multiKill and score := 0.
    void ResetWhenDead();
  };

  static constexpr int kCount = 5;

  /// How an entry's description reads: prefix, the target, suffix (`singularSuffix` when the
  /// target is 1 and it is not empty); without `number`, the prefix alone.
  struct DescriptionText {
    std::string prefix;
    std::string suffix;
    std::string singularSuffix;
    bool number = true;
  };

  static platform::Ref<AchievementsManager> instance;

  /// Exactly five entries, by achievement number.
  std::vector<AchievementsValues> achievementsValues = std::vector<AchievementsValues>(kCount);
  AchievementsManagerData achievementsManagerData;
  /// The descriptions, by achievement number (the scene may set them from the game's texts).
  std::array<DescriptionText, kCount> descriptions = {{
      {"Kill ", " Enemies.", " Enemy.", true},
      {"Kill ", " Enemies At The Same Time.", "", true},
      {"Make Score Of ", ".", "", true},
      {"Dash Through ", " Power Up.", "", true},
      {"Unlock All Of The Levels ", "", "", false},
  }};

  /// Creation hook: registers as `instance` when none is live (a later one only stays unregistered).
  void Awake() override;

  /// Refresh entry `i` from its counter and complete a tier when its target is reached.
  void CheckIfAchievementsCompleted(int i);
  /// Copy entry `index`'s counter into its currentValue; any index outside 0..4 refreshes all.
  void SetCurrentValues(int index);
  void UpdateAchievementsMaxValue(int index);
  /// The title (nameOrDesc 0) or the description of entry `index`; "" above 4.
  std::string AchievementsUIText(int index, int nameOrDesc) const;
  /// Pays the reward bar: rewardAmount rubies into the game-state record.
  void RewardPlayer();
  /// Pays `times` fills of the reward bar at once: times x rewardAmount rubies (held at the
  /// int limits); nothing for times <= 0.
  void RewardPlayer(int64_t times);
  /// The spider touched a power-up.
  void PowerUpCollected();

 private:
  int Counter(int index) const;
};

}  // namespace game
