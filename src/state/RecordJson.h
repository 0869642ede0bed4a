#pragma once
// The saved form of the records: JSON objects whose keys follow the records' declared order.
#include <nlohmann/json.hpp>

#include "meta/AchievementsManager.h"
#include "state/GameManager.h"

namespace game::records {

nlohmann::ordered_json ToJson(const GameManager::GameManagerData& d);
nlohmann::ordered_json ToJson(const AchievementsManager::AchievementsManagerData& d);
nlohmann::ordered_json ToJson(const AchievementsManager::AchievementsValues& v);
nlohmann::ordered_json ToJson(const std::vector<AchievementsManager::AchievementsValues>& values);

}  // namespace game::records
