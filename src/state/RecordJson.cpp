#include "state/RecordJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"

namespace game::records {

using nlohmann::ordered_json;

namespace {

// Fills fields from one saved object. Missing keys leave the field as it is (the caller starts
// from a default-constructed record); wrong types leave it too and log a warning.
class FieldReader {
 public:
  FieldReader(const ordered_json& obj, std::string where) : obj_(obj), where_(std::move(where)) {}

  void Int(const char* key, int& field) const {
    const ordered_json* v = Find(key);
    if (!v) return;
    int value = 0;
    if (ToInt(*v, value))
      field = value;
    else
      Wrong(key, "a whole number", std::to_string(field));
  }
  void Bool(const char* key, bool& field) const {
    const ordered_json* v = Find(key);
    if (!v) return;
    if (v->is_boolean())
      field = v->get<bool>();
    else
      Wrong(key, "true or false", field ? "true" : "false");
  }
  // A null string reads as empty.
  void String(const char* key, std::string& field) const {
    const ordered_json* v = Find(key);
    if (!v) return;
    if (v->is_string())
      field = v->get<std::string>();
    else if (v->is_null())
      field.clear();
    else
      Wrong(key, "a string", "\"" + field + "\"");
  }
  // A null array reads as empty; one entry of the wrong type drops the whole array to its default.
  void IntArray(const char* key, std::vector<int>& field) const {
    const ordered_json* v = Find(key);
    if (!v) return;
    if (v->is_null()) {
      field.clear();
      return;
    }
    std::vector<int> values;
    bool ok = v->is_array();
    if (ok) {
      for (const auto& e : *v) {
        int value = 0;
        if (!ToInt(e, value)) {
          ok = false;
          break;
        }
        values.push_back(value);
      }
    }
    if (ok)
      field = std::move(values);
    else
      Wrong(key, "an array of whole numbers", "its default");
  }

  // 32-bit whole numbers only; a float is accepted when it is whole and in range.
  static bool ToInt(const ordered_json& v, int& out) {
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      out = static_cast<int>(u);
      return true;
    }
    if (v.is_number_integer()) {
      int64_t i = v.get<int64_t>();
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
      out = static_cast<int>(i);
      return true;
    }
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
      out = static_cast<int>(d);
      return true;
    }
    return false;
  }

 private:
  const ordered_json* Find(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  void Wrong(const char* key, const char* expected, const std::string& kept) const {
    platform::Log::Warning("Save: " + where_ + "." + key + " is not " + expected + "; using " + kept);
  }

  const ordered_json& obj_;
  std::string where_;
};

// Reads a saved list; entries that are not objects become default entries with a warning.
template <class T, class Fill>
bool ReadList(const ordered_json& j, std::vector<T>& out, const std::string& where, Fill fill) {
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    T entry{};
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (j[i].is_object())
      fill(FieldReader(j[i], at), j[i], entry, at);
    else
      platform::Log::Warning("Save: " + at + " is not an object; using a default entry");
    out.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

ordered_json ToJson(const GameManager::GameManagerData& d) {
  ordered_json j;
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

ordered_json ToJson(const AchievementsManager::AchievementsManagerData& d) {
  ordered_json j;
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

ordered_json ToJson(const AchievementsManager::AchievementsValues& v) {
  ordered_json j;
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

ordered_json ToJson(const std::vector<AchievementsManager::AchievementsValues>& values) {
  ordered_json j = ordered_json::array();
  for (const auto& v : values) j.push_back(ToJson(v));
  return j;
}

ordered_json ToJson(const std::vector<PlayerSkinsDataSaveable::Players>& players) {
  ordered_json j = ordered_json::array();
  for (const auto& p : players) {
    ordered_json e;
    e["unlocked"] = p.unlocked;
    e["chromaIndexSelected"] = p.chromaIndexSelected;
    j.push_back(std::move(e));
  }
  return j;
}

ordered_json ToJson(const std::vector<PlayerChromasDataSaveable::PlayerChromas>& chromas) {
  ordered_json j = ordered_json::array();
  for (const auto& skin : chromas) {
    ordered_json list = ordered_json::array();
    for (const auto& c : skin.playerChromasUIProperties) {
      ordered_json e;
      e["unlocked"] = c.unlocked;
      list.push_back(std::move(e));
    }
    ordered_json e;
    e["playerChromasUIProperties"] = std::move(list);
    j.push_back(std::move(e));
  }
  return j;
}

ordered_json ToJson(const std::vector<StarSistemDataSaveable::Levels>& levels) {
  ordered_json j = ordered_json::array();
  for (const auto& l : levels) {
    ordered_json e;
    e["minMoves"] = l.minMoves;
    e["stars"] = l.stars;
    j.push_back(std::move(e));
  }
  return j;
}

bool FromJson(const ordered_json& j, GameManager::GameManagerData& d, const std::string& where) {
  d = GameManager::GameManagerData{};
  if (!j.is_object()) return false;
  FieldReader r(j, where);
  r.Int("levelIndexUnlockedMax", d.levelIndexUnlockedMax);
  r.Int("levelIndexSelected", d.levelIndexSelected);
  r.Int("eyesCollected", d.eyesCollected);
  r.Int("diamondsCounter", d.diamondsCounter);
  r.Int("rubinsCounter", d.rubinsCounter);
  r.Int("score", d.score);
  r.Int("bestScore", d.bestScore);
  r.Int("comboAmount", d.comboAmount);
  r.Int("maxComboAmount", d.maxComboAmount);
  r.Bool("canIncreaseCombo", d.canIncreaseCombo);
  r.Int("moveCount", d.moveCount);
  r.Int("playerIndexUnlockedMax", d.playerIndexUnlockedMax);
  r.Int("playerIndexSelected", d.playerIndexSelected);
  r.Int("playerChromaLastSelected", d.playerChromaLastSelected);
  r.Bool("postProcessing", d.postProcessing);
  r.Int("killedEnemiesInOneRound", d.killedEnemiesInOneRound);
  r.Int("hoopsCollectedInOneRound", d.hoopsCollectedInOneRound);
  r.Bool("isFirstTimePlaying", d.isFirstTimePlaying);
  r.Int("adPopupMaxNumber", d.adPopupMaxNumber);
  r.Int("numberOfDeaths", d.numberOfDeaths);
  return true;
}

bool FromJson(const ordered_json& j, AchievementsManager::AchievementsManagerData& d, const std::string& where) {
  d = AchievementsManager::AchievementsManagerData{};
  if (!j.is_object()) return false;
  FieldReader r(j, where);
  r.Int("rewardAmount", d.rewardAmount);
  r.Int("achievementsToCompleteForReward", d.achievementsToCompleteForReward);
  r.Int("rewardAmountSliderValue", d.rewardAmountSliderValue);
  r.Int("rewardAmountSliderMinValue", d.rewardAmountSliderMinValue);
  r.Int("enemiesKilledTotal", d.enemiesKilledTotal);
  r.Int("multiKill", d.multiKill);
  r.Int("score", d.score);
  r.Int("powerUpCollected", d.powerUpCollected);
  r.Int("levelsUnlocked", d.levelsUnlocked);
  return true;
}

namespace {
void FillValues(const FieldReader& r, AchievementsManager::AchievementsValues& v) {
  r.String("name", v.name);
  r.Int("maxValue", v.maxValue);
  r.Int("currentValue", v.currentValue);
  r.IntArray("newValues", v.newValues);
  r.Int("price", v.price);
  r.Int("indexOfValue", v.indexOfValue);
  r.Int("indexOfValueCompleted", v.indexOfValueCompleted);
  r.Bool("isDisabled", v.isDisabled);
  r.Bool("canComplete", v.canComplete);
}
}  // namespace

bool FromJson(const ordered_json& j, AchievementsManager::AchievementsValues& v, const std::string& where) {
  v = AchievementsManager::AchievementsValues{};
  if (!j.is_object()) return false;
  FillValues(FieldReader(j, where), v);
  return true;
}

bool FromJson(const ordered_json& j, std::vector<AchievementsManager::AchievementsValues>& out,
              const std::string& where) {
  return ReadList(j, out, where,
                  [](const FieldReader& r, const ordered_json&, AchievementsManager::AchievementsValues& v,
                     const std::string&) { FillValues(r, v); });
}

bool FromJson(const ordered_json& j, std::vector<PlayerSkinsDataSaveable::Players>& out, const std::string& where) {
  return ReadList(
      j, out, where,
      [](const FieldReader& r, const ordered_json&, PlayerSkinsDataSaveable::Players& p, const std::string&) {
        r.Bool("unlocked", p.unlocked);
        r.Int("chromaIndexSelected", p.chromaIndexSelected);
      });
}

bool FromJson(const ordered_json& j, std::vector<PlayerChromasDataSaveable::PlayerChromas>& out,
              const std::string& where) {
  return ReadList(j, out, where,
                  [](const FieldReader&, const ordered_json& obj, PlayerChromasDataSaveable::PlayerChromas& skin,
                     const std::string& at) {
                    auto it = obj.find("playerChromasUIProperties");
                    if (it == obj.end()) return;
                    const std::string listAt = at + ".playerChromasUIProperties";
                    if (!ReadList(*it, skin.playerChromasUIProperties, listAt,
                                  [](const FieldReader& r, const ordered_json&,
                                     PlayerChromasDataSaveable::PlayerChromasUIProperties& c,
                                     const std::string&) { r.Bool("unlocked", c.unlocked); }))
                      platform::Log::Warning("Save: " + listAt + " is not an array; using its default");
                  });
}

bool FromJson(const ordered_json& j, std::vector<StarSistemDataSaveable::Levels>& out, const std::string& where) {
  return ReadList(j, out, where,
                  [](const FieldReader& r, const ordered_json&, StarSistemDataSaveable::Levels& l, const std::string&) {
                    r.Int("minMoves", l.minMoves);
                    r.Int("stars", l.stars);
                  });
}

}  // namespace game::records
