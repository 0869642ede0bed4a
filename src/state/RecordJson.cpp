/*
 * Turns save records into JSON and back. One field list per flat record type drives both
 * directions: writing passes a lambda that stores a field under its key, while reading passes a
 * FieldReader that looks the key up and fills the field. Lists go through WriteList and ReadList,
 * which handle their entries one at a time. The chroma lists nest one list inside another, so they
 * have handwritten code instead of a field list. Readers check the JSON type and the numeric range
 * of the C++ type, but game limits such as the highest star count are left to the caller.
 */
#include "state/RecordJson.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "base/content/Content.h"
#include "platform/core/Log.h"

namespace game::records {

using nlohmann::ordered_json;

namespace {

// Fills fields from one saved object. Missing keys leave the field as it is (the caller starts
// from a default-constructed record); wrong types leave it too and log a warning.
class FieldReader {
 public:
  // Keeps a reference to `obj` but its own copy of `where`, so the JSON must outlive the reader
  // while the path may be a temporary.
  FieldReader(const ordered_json& obj, std::string where) : obj_(obj), where_(std::move(where)) {}

  // Converts into a local first, so a refused value leaves the field as it was and the warning can
  // quote what is kept.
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
  // A finite float; a whole number reads as its float.
  void Float(const char* key, float& field) const {
    const ordered_json* v = Find(key);
    if (!v) return;
    // The range is tested as a double before narrowing, because casting a value beyond float's
    // range is undefined. For example 1e39 is refused, as float ends near 3.4e38.
    if (v->is_number() && std::abs(v->get<double>()) <= std::numeric_limits<float>::max())
      field = static_cast<float>(v->get<double>());
    else
      Wrong(key, "a number", std::to_string(field));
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
    // Null clears the field and counts as valid, unlike a missing key, which leaves the field's
    // current contents.
    if (v->is_null()) {
      field.clear();
      return;
    }
    // Collected aside so that a bad entry late in the array cannot leave a half-read field: [1, 2,
    // "x"] stops at the third entry and the field keeps its earlier contents, not [1, 2].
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

  // So that a record's field list (below) can read through it.
  void operator()(const char* key, int& field) const { Int(key, field); }
  // The overload is picked by the field's exact type, since a non-const reference does not
  // convert. A record field of a type without an overload here fails to compile when it is read.
  void operator()(const char* key, bool& field) const { Bool(key, field); }
  void operator()(const char* key, float& field) const { Float(key, field); }
  void operator()(const char* key, std::string& field) const { String(key, field); }
  void operator()(const char* key, std::vector<int>& field) const { IntArray(key, field); }

  // 32-bit whole numbers only; a float is accepted when it is whole and in range.
  static bool ToInt(const ordered_json& v, int& out) {
    // A double holds both 32-bit limits exactly, so the comparisons below are not blurred by
    // rounding.
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (game::content::WholeInt32(v, out)) return true;
    if (v.is_number_float()) {
      double d = v.get<double>();
      // These tests must come before the cast, which is undefined for values that do not fit. 3.0
      // gives 3, 2.5 fails the floor test, and 2147483648.0 is refused for being one above `hi`.
      if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
      out = static_cast<int>(d);
      return true;
    }
    return false;
  }

 private:
  // Returns a pointer into the JSON object, or null when the key is absent. A key holding JSON
  // null is still found, so each reader decides for itself what null means.
  const ordered_json* Find(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  // `kept` is text for the log only; callers leave the field alone. With `where_`
  // "StarSistemData[3]" and key "stars" the message begins "Save: StarSistemData[3].stars is not a
  // whole number".
  void Wrong(const char* key, const char* expected, const std::string& kept) const {
    platform::Log::Warning("Save: " + where_ + "." + key + " is not " + expected + "; using " + kept);
  }

  const ordered_json& obj_;
  std::string where_;
};

// Reads a saved list; entries that are not objects become default entries with a warning.
template <class T, class Fill>
bool ReadList(const ordered_json& j, std::vector<T>& out, const std::string& where, Fill fill) {
  // Cleared before the shape is checked, so a refused value leaves an empty list rather than old
  // entries.
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    T entry{};
    // The index goes into the path so that warnings point at the exact entry, such as
    // "AchievementsValues[2]".
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (j[i].is_object())
      fill(FieldReader(j[i], at), j[i], entry, at);
    else
      platform::Log::Warning("Save: " + at + " is not an object; using a default entry");
    // Added even when the entry was not an object, because position is an entry's identity.
    // [{...}, 5, {...}] yields three entries with a default in the middle, and the third keeps
    // index 2.
    out.push_back(std::move(entry));
  }
  return true;
}

// Each record's saved keys, in declared order, listed once for both directions: `visit(key,
// field)` is called for every field (a writer stores it, a FieldReader fills it).
template <class R, class Visit>
requires std::same_as<std::remove_const_t<R>, GameManager::GameManagerData>
void Fields(R& d, Visit&& visit) {
  // These strings are the file format. Renaming one makes existing saves count as missing that
  // key, so the field falls back to its default. The order of the calls is also the key order in
  // the file, as ordered_json keeps insertion order.
  visit("levelIndexUnlockedMax", d.levelIndexUnlockedMax);
  visit("levelIndexSelected", d.levelIndexSelected);
  visit("eyesCollected", d.eyesCollected);
  visit("diamondsCounter", d.diamondsCounter);
  visit("rubinsCounter", d.rubinsCounter);
  visit("score", d.score);
  visit("bestScore", d.bestScore);
  visit("comboAmount", d.comboAmount);
  visit("maxComboAmount", d.maxComboAmount);
  visit("canIncreaseCombo", d.canIncreaseCombo);
  visit("moveCount", d.moveCount);
  visit("playerIndexUnlockedMax", d.playerIndexUnlockedMax);
  visit("playerIndexSelected", d.playerIndexSelected);
  visit("playerChromaLastSelected", d.playerChromaLastSelected);
  visit("postProcessing", d.postProcessing);
  visit("killedEnemiesInOneRound", d.killedEnemiesInOneRound);
  visit("hoopsCollectedInOneRound", d.hoopsCollectedInOneRound);
  visit("isFirstTimePlaying", d.isFirstTimePlaying);
  visit("adPopupMaxNumber", d.adPopupMaxNumber);
  visit("numberOfDeaths", d.numberOfDeaths);
  visit("soundVolume", d.soundVolume);
  visit("soundMuted", d.soundMuted);
  visit("screenShake", d.screenShake);
  visit("reducedMotion", d.reducedMotion);
  visit("leftHanded", d.leftHanded);
  visit("colorBlindPalette", d.colorBlindPalette);
}

// The constraint selects the list by record type and ignores const, so one list serves the
// writer's const record and the reader's mutable one.
template <class R, class Visit>
requires std::same_as<std::remove_const_t<R>, AchievementsManager::AchievementsManagerData>
void Fields(R& d, Visit&& visit) {
  visit("rewardAmount", d.rewardAmount);
  visit("achievementsToCompleteForReward", d.achievementsToCompleteForReward);
  visit("rewardAmountSliderValue", d.rewardAmountSliderValue);
  visit("rewardAmountSliderMinValue", d.rewardAmountSliderMinValue);
  visit("enemiesKilledTotal", d.enemiesKilledTotal);
  visit("multiKill", d.multiKill);
  visit("score", d.score);
  visit("powerUpCollected", d.powerUpCollected);
  visit("levelsUnlocked", d.levelsUnlocked);
}

template <class R, class Visit>
requires std::same_as<std::remove_const_t<R>, AchievementsManager::AchievementsValues>
void Fields(R& v, Visit&& visit) {
  visit("name", v.name);
  visit("maxValue", v.maxValue);
  visit("currentValue", v.currentValue);
  visit("newValues", v.newValues);
  visit("price", v.price);
  visit("indexOfValue", v.indexOfValue);
  visit("indexOfValueCompleted", v.indexOfValueCompleted);
  visit("isDisabled", v.isDisabled);
  visit("canComplete", v.canComplete);
}

// Only the type of the index is checked on reading; SavingData clamps it to the available chromas
// after loading.
template <class R, class Visit>
requires std::same_as<std::remove_const_t<R>, PlayerSkinsDataSaveable::Players>
void Fields(R& p, Visit&& visit) {
  visit("unlocked", p.unlocked);
  visit("chromaIndexSelected", p.chromaIndexSelected);
}

// Out-of-range numbers pass through here, and SavingData clamps both fields before it stores the
// list.
template <class R, class Visit>
requires std::same_as<std::remove_const_t<R>, StarSistemDataSaveable::Levels>
void Fields(R& l, Visit&& visit) {
  visit("minMoves", l.minMoves);
  visit("stars", l.stars);
}

template <class R>
ordered_json Write(const R& record) {
  // Starts as an explicit object, since a default-constructed JSON value is null.
  ordered_json j = ordered_json::object();
  Fields(record, [&j](const char* key, const auto& field) { j[key] = field; });
  return j;
}

template <class R>
ordered_json WriteList(const std::vector<R>& records) {
  // Starts as an explicit array so that an empty list is written as [] and not as null.
  ordered_json j = ordered_json::array();
  for (const R& r : records) j.push_back(Write(r));
  return j;
}

// Reads a whole record object over its defaults.
template <class R>
bool Read(const ordered_json& j, R& record, const std::string& where) {
  // Reset before the shape check, so a false return leaves defaults and a missing key cannot
  // expose a value from before the call.
  record = R{};
  if (!j.is_object()) return false;
  Fields(record, FieldReader(j, where));
  return true;
}

}  // namespace

ordered_json ToJson(const GameManager::GameManagerData& d) { return Write(d); }

ordered_json ToJson(const AchievementsManager::AchievementsManagerData& d) { return Write(d); }

ordered_json ToJson(const AchievementsManager::AchievementsValues& v) { return Write(v); }

ordered_json ToJson(const std::vector<AchievementsManager::AchievementsValues>& values) { return WriteList(values); }

ordered_json ToJson(const std::vector<PlayerSkinsDataSaveable::Players>& players) { return WriteList(players); }

// Built by hand because of the nesting, and only `unlocked` is stored for a chroma. One skin with
// two chromas becomes [{"playerChromasUIProperties":[{"unlocked":true},{"unlocked":false}]}]. The
// keys must match those in the chroma reader below.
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

ordered_json ToJson(const std::vector<StarSistemDataSaveable::Levels>& levels) { return WriteList(levels); }

bool FromJson(const ordered_json& j, GameManager::GameManagerData& d, const std::string& where) {
  return Read(j, d, where);
}

bool FromJson(const ordered_json& j, AchievementsManager::AchievementsManagerData& d, const std::string& where) {
  return Read(j, d, where);
}

bool FromJson(const ordered_json& j, AchievementsManager::AchievementsValues& v, const std::string& where) {
  return Read(j, v, where);
}

bool FromJson(const ordered_json& j, std::vector<AchievementsManager::AchievementsValues>& out,
              const std::string& where) {
  return ReadList(j, out, where,
                  [](const FieldReader& r, const ordered_json&, AchievementsManager::AchievementsValues& v,
                     const std::string&) { Fields(v, r); });
}

bool FromJson(const ordered_json& j, std::vector<PlayerSkinsDataSaveable::Players>& out, const std::string& where) {
  return ReadList(j, out, where,
                  [](const FieldReader& r, const ordered_json&, PlayerSkinsDataSaveable::Players& p,
                     const std::string&) { Fields(p, r); });
}

// Uses ReadList twice, for the skins and then for the chromas inside each one. The outer callback
// needs the raw object and its path, which the flat lists ignore, because FieldReader has no
// reader for a list of objects.
bool FromJson(const ordered_json& j, std::vector<PlayerChromasDataSaveable::PlayerChromas>& out,
              const std::string& where) {
  return ReadList(j, out, where,
                  [](const FieldReader&, const ordered_json& obj, PlayerChromasDataSaveable::PlayerChromas& skin,
                     const std::string& at) {
                    auto it = obj.find("playerChromasUIProperties");
                    // Without the key the skin keeps its default list and still takes its place in
                    // the outer list.
                    if (it == obj.end()) return;
                    const std::string listAt = at + ".playerChromasUIProperties";
                    // A badly shaped inner list is only logged, so one damaged skin does not make
                    // the whole load return false.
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
                    Fields(l, r);
                  });
}

}  // namespace game::records
