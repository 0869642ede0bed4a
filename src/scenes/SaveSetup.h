#pragma once
// The save component and the records it keeps, with their first-run values, for the object that
// lives across scenes.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"

namespace game::setup {

/// First-run level count.
inline constexpr int kLevelCount = 20;

/// Adds to `gameManagerObject` (the one BuildGameManager returns; call it right after, on every
/// scene that builds one) the catalogues PlayerSkinsData, PlayerChromasData, StarSistemData, their
/// saved twins (set on the GameManager's references) and, last, SavingData wired to all of them
/// and to the object's GameManager and AchievementsManager. The first-run values:
/// - the skins and chromas of assets/shop/catalogue.json (prices, currencies, power-ups); the
///   free skins and the free chromas (chroma 0 of each skin) are owned. Shop item and drawing
///   templates are named "ChromaUI_<skin>_<chroma>" and "ChromaGraph_<skin>_<chroma>".
/// - 20 levels with par moves climbing from 3 to 10, no stars.
void AddSavingData(platform::GameObject* gameManagerObject);

/// The saved form of a record list for the state dump: `key` is "playerSkinsData",
/// "playerChromasData" or "starSistemData"; read through GameManager::instance. Null when the
/// key is unknown or the record is not there.
nlohmann::ordered_json SavedRecordsJson(const std::string& key);
/// Registers the three keys above as state-dump sections (SavedRecordsJson behind each).
void RegisterSavedRecordsDumpSections();

}  // namespace game::setup
