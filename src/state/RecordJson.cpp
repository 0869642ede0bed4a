#include "state/RecordJson.h"

namespace game::records {

nlohmann::ordered_json ToJson(const GameManager::GameManagerData& d) {
  nlohmann::ordered_json j;
  j["levelIndexUnlockedMax"] = d.levelIndexUnlockedMax;
  j["levelIndexSelected"] = d.levelIndexSelected;
  j["eyesCollected"] = d.eyesCollected;
  j["diamondsCounter"] = d.diamondsCounter;
  j["rubinsCounter"] = d.rubinsCounter;
  j["score"] = d.score;
  j["bestScore"] = d.bestScore;
  j["comboAmount"] = d.comboAmount;
  j["maxComboAmount"] = d.maxComboAmount;
  j["canIncreaseCombo"] = d.canIncreaseCombo;
  j["moveCount"] = d.moveCount;
  j["playerIndexUnlockedMax"] = d.playerIndexUnlockedMax;
  j["playerIndexSelected"] = d.playerIndexSelected;
  j["playerChromaLastSelected"] = d.playerChromaLastSelected;
  j["postProcessing"] = d.postProcessing;
  j["killedEnemiesInOneRound"] = d.killedEnemiesInOneRound;
  j["hoopsCollectedInOneRound"] = d.hoopsCollectedInOneRound;
  j["isFirstTimePlaying"] = d.isFirstTimePlaying;
  j["adPopupMaxNumber"] = d.adPopupMaxNumber;
  j["numberOfDeaths"] = d.numberOfDeaths;
  return j;
}

nlohmann::ordered_json ToJson(const AchievementsManager::AchievementsManagerData& d) {
  nlohmann::ordered_json j;
  j["rewardAmount"] = d.rewardAmount;
  j["achievementsToCompleteForReward"] = d.achievementsToCompleteForReward;
  j["rewardAmountSliderValue"] = d.rewardAmountSliderValue;
  j["rewardAmountSliderMinValue"] = d.rewardAmountSliderMinValue;
  j["enemiesKilledTotal"] = d.enemiesKilledTotal;
  j["multiKill"] = d.multiKill;
  j["score"] = d.score;
  j["powerUpCollected"] = d.powerUpCollected;
  j["levelsUnlocked"] = d.levelsUnlocked;
  return j;
}

nlohmann::ordered_json ToJson(const AchievementsManager::AchievementsValues& v) {
  nlohmann::ordered_json j;
  j["name"] = v.name;
  j["maxValue"] = v.maxValue;
  j["currentValue"] = v.currentValue;
  j["newValues"] = v.newValues;
  j["price"] = v.price;
  j["indexOfValue"] = v.indexOfValue;
  j["indexOfValueCompleted"] = v.indexOfValueCompleted;
  j["isDisabled"] = v.isDisabled;
  j["canComplete"] = v.canComplete;
  return j;
}

nlohmann::ordered_json ToJson(const std::vector<AchievementsManager::AchievementsValues>& values) {
  nlohmann::ordered_json j = nlohmann::ordered_json::array();
  for (const auto& v : values) j.push_back(ToJson(v));
  return j;
}

}  // namespace game::records
