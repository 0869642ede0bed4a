#pragma once
// The saved form of the records: JSON objects whose keys follow the records' declared order.
// Reading matches keys by name: a missing key keeps the field's constructor default, a key of the
// wrong type keeps it too and logs a warning, unknown keys are ignored.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/AchievementsManager.h"
#include "state/GameManager.h"
#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsDataSaveable.h"
#include "state/StarSistemDataSaveable.h"

namespace game::records {

nlohmann::ordered_json ToJson(const GameManager::GameManagerData& d);
nlohmann::ordered_json ToJson(const AchievementsManager::AchievementsManagerData& d);
nlohmann::ordered_json ToJson(const AchievementsManager::AchievementsValues& v);
nlohmann::ordered_json ToJson(const std::vector<AchievementsManager::AchievementsValues>& values);
nlohmann::ordered_json ToJson(const std::vector<PlayerSkinsDataSaveable::Players>& players);
nlohmann::ordered_json ToJson(const std::vector<PlayerChromasDataSaveable::PlayerChromas>& chromas);
nlohmann::ordered_json ToJson(const std::vector<StarSistemDataSaveable::Levels>& levels);

// Readers. `out` is reset to a default-constructed value and then filled from `j`; `where` names
// the value in warnings (the root name). They return false, leaving `out` default, when `j` is
// not the record's shape at all (an object for a record; an array, or null for an absent array,
// for a list). An array entry that is not an object becomes a default entry with a warning.
bool FromJson(const nlohmann::ordered_json& j, GameManager::GameManagerData& out, const std::string& where);
bool FromJson(const nlohmann::ordered_json& j, AchievementsManager::AchievementsManagerData& out,
              const std::string& where);
bool FromJson(const nlohmann::ordered_json& j, AchievementsManager::AchievementsValues& out, const std::string& where);
bool FromJson(const nlohmann::ordered_json& j, std::vector<AchievementsManager::AchievementsValues>& out,
              const std::string& where);
bool FromJson(const nlohmann::ordered_json& j, std::vector<PlayerSkinsDataSaveable::Players>& out,
              const std::string& where);
bool FromJson(const nlohmann::ordered_json& j, std::vector<PlayerChromasDataSaveable::PlayerChromas>& out,
              const std::string& where);
bool FromJson(const nlohmann::ordered_json& j, std::vector<StarSistemDataSaveable::Levels>& out,
              const std::string& where);

}  // namespace game::records
