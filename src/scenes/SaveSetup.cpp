/*
 * Fills the game manager object with catalogue components, derives a first-run saved record from
 * each, and hands both sets to the save component. Data flows one way: shop catalogue and par
 * table into the catalogues, catalogues into the saved records, and those into GameManager and
 * SavingData. The dump functions later read the records back through GameManager::instance, so
 * they depend on the references set here.
 */
#include "scenes/SaveSetup.h"

#include <array>

#include "meta/AchievementsManager.h"
#include "platform/app/StateDump.h"
#include "scenes/ShopData.h"
#include "state/GameManager.h"
#include "state/PlayerChromasData.h"
#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsData.h"
#include "state/PlayerSkinsDataSaveable.h"
#include "state/RecordJson.h"
#include "state/SavingData.h"
#include "state/StarSistemData.h"
#include "state/StarSistemDataSaveable.h"

namespace game::setup {

namespace {

// Pars grow slowly: the early levels teach, the late ones ask for planned loops.
constexpr std::array<int, kLevelCount> kLevelPars = {3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 10, 10};

void FillSkins(PlayerSkinsData& c) {
  for (const shop_data::Skin& skin : shop_data::CatalogueData().skins) c.players.push_back({skin.price, skin.powerUp});
}

// Each skin gets its own copy of the full chroma list, so prices and currencies repeat from skin
// to skin and only the ids differ: skin 2 with chroma 1 gives "ChromaUI_2_1" and
// "ChromaGraph_2_1".
void FillChromas(PlayerChromasData& c) {
  const shop_data::Catalogue& catalogue = shop_data::CatalogueData();
  for (size_t s = 0; s < catalogue.skins.size(); ++s) {
    PlayerChromasData::PlayerChromas skin;
    for (size_t k = 0; k < catalogue.chromas.size(); ++k) {
      const std::string id = std::to_string(s) + "_" + std::to_string(k);
      const shop_data::Chroma& p = catalogue.chromas[k];
      skin.playerChromasUIProperties.push_back({"ChromaUI_" + id, p.isRuby, p.price});
      skin.chromasGraphs.push_back("ChromaGraph_" + id);
    }
    c.playerChromas.push_back(std::move(skin));
  }
}

// One level per par, in table order, starting with zero stars. If kLevelCount grows without new
// pars, the array's tail is zero-filled and those levels get a par of 0.
void FillLevels(StarSistemData& c) {
  for (int par : kLevelPars) c.levels.push_back({par, 0});
}

}  // namespace

// The catalogues must be filled first, because the saved records are built by walking them. The
// callbacks capture locals by reference, so they are valid only while this function runs.
void AddSavingData(platform::GameObject* gameManagerObject) {
  if (!gameManagerObject) return;
  auto* skins = gameManagerObject->AddComponent<PlayerSkinsData>(FillSkins);
  auto* chromas = gameManagerObject->AddComponent<PlayerChromasData>(FillChromas);
  auto* levels = gameManagerObject->AddComponent<StarSistemData>(FillLevels);

  // The first-run saved state follows the catalogues: the free skin with its first chroma owned.
  auto* savedSkins = gameManagerObject->AddComponent<PlayerSkinsDataSaveable>([&](PlayerSkinsDataSaveable& s) {
    // Entries keep the catalogue's order, so one index addresses a skin in both lists. A price of
    // 0 gives true, any other price false.
    for (size_t i = 0; i < skins->players.size(); ++i) s.players.push_back({skins->players[i].price == 0, 0});
  });
  auto* savedChromas = gameManagerObject->AddComponent<PlayerChromasDataSaveable>([&](PlayerChromasDataSaveable& s) {
    for (const auto& skin : chromas->playerChromas) {
      PlayerChromasDataSaveable::PlayerChromas saved;
      for (const auto& item : skin.playerChromasUIProperties)
        saved.playerChromasUIProperties.push_back({item.price == 0});
      s.playerChromas.push_back(std::move(saved));
    }
  });
  auto* savedLevels = gameManagerObject->AddComponent<StarSistemDataSaveable>([&](StarSistemDataSaveable& s) {
    for (const auto& l : levels->levels) s.levels.push_back({l.minMoves, l.stars});
  });

  // Without a GameManager the records are still created and SavingData gets a null manager.
  auto* manager = gameManagerObject->GetComponent<GameManager>();
  if (manager) {
    manager->playerSkinsDataSaveable = savedSkins;
    manager->playerChromasDataSaveable = savedChromas;
    manager->starSistemDataSaveable = savedLevels;
  }
  gameManagerObject->AddComponent<SavingData>([&](SavingData& s) {
    s.playerSkinsDataSaveable = savedSkins;
    s.playerChromasDataSaveable = savedChromas;
    s.starSistemDataSaveable = savedLevels;
    s.gameManager = manager;
    s.achievementsManager = gameManagerObject->GetComponent<AchievementsManager>();
    s.playerSkinsData = skins;
    s.playerChromasData = chromas;
    s.starSistemData = levels;
  });
}

// A known key whose record is unset falls through to the final return and gives JSON null, like an
// unknown key.
nlohmann::ordered_json SavedRecordsJson(const std::string& key) {
  if (!GameManager::instance) return nullptr;
  GameManager& gm = *GameManager::instance;
  if (key == "playerSkinsData" && gm.playerSkinsDataSaveable)
    return records::ToJson(gm.playerSkinsDataSaveable->players);
  if (key == "playerChromasData" && gm.playerChromasDataSaveable)
    return records::ToJson(gm.playerChromasDataSaveable->playerChromas);
  if (key == "starSistemData" && gm.starSistemDataSaveable) return records::ToJson(gm.starSistemDataSaveable->levels);
  return nullptr;
}

void RegisterSavedRecordsDumpSections() {
  // Each callback owns a copy of its key and looks the record up when called, so registration can
  // come before the GameManager exists.
  for (const char* key : {"playerSkinsData", "playerChromasData", "starSistemData"})
    platform::StateDump::AddSection(key, [k = std::string(key)] { return SavedRecordsJson(k); });
}

}  // namespace game::setup
