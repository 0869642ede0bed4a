/*
 * Settles which skin and chroma to wear from saved data that may not match the catalogue.
 * CurrentWornLook() gathers the live selection, unlocks and chroma counts, and ChooseWornLook()
 * decides from those arguments alone, skin first, because the chroma depends on the skin finally
 * worn. Warnings are collected on the way and logged by the caller only on request.
 */
#include "state/WornLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "state/PlayerChromasData.h"
#include "state/PlayerSkinsData.h"

namespace game {

namespace {

// A skin with no saved entry counts as not owned, so a save shorter than the catalogue is no
// error.
bool SkinOwned(const std::vector<PlayerSkinsDataSaveable::Players>& saved, int skin) {
  return skin >= 0 && static_cast<size_t>(skin) < saved.size() && saved[static_cast<size_t>(skin)].unlocked;
}

bool ChromaOwned(const std::vector<PlayerChromasDataSaveable::PlayerChromas>& saved, int skin, int chroma) {
  // Tested before the skin's bounds, so chroma 0 is owned even when nothing is saved for the skin.
  if (chroma == 0) return true;  // free with its skin
  if (skin < 0 || static_cast<size_t>(skin) >= saved.size()) return false;
  const auto& items = saved[static_cast<size_t>(skin)].playerChromasUIProperties;
  return chroma > 0 && static_cast<size_t>(chroma) < items.size() && items[static_cast<size_t>(chroma)].unlocked;
}

}  // namespace

WornLook ChooseWornLook(int skinSelected, const std::vector<PlayerSkinsDataSaveable::Players>& savedSkins,
                        const std::vector<PlayerChromasDataSaveable::PlayerChromas>& savedChromas,
                        const std::vector<int>& chromaCounts, std::vector<std::string>& warnings) {
  const int skins = static_cast<int>(chromaCounts.size());
  WornLook look;
  // With no catalogue there is nothing to check against, and chromaCounts[s] below would have no
  // element to read.
  if (skins == 0) return look;
  if (skinSelected < 0 || skinSelected >= skins) {
    warnings.push_back("playerIndexSelected " + std::to_string(skinSelected) + " is not a skin; wearing skin 0");
  } else {
    // Selecting 3 with only 0 and 1 owned steps to 2, then stops at 1. The loop ends at 0 without
    // asking whether skin 0 is owned.
    look.skin = skinSelected;
    while (look.skin > 0 && !SkinOwned(savedSkins, look.skin)) --look.skin;
    if (look.skin != skinSelected)
      warnings.push_back("skin " + std::to_string(skinSelected) + " is not owned; wearing skin " +
                         std::to_string(look.skin));
  }
  const auto s = static_cast<size_t>(look.skin);
  // Read from the skin actually worn, not the selected one, so a fallback skin brings its own
  // chroma choice.
  const int wanted = s < savedSkins.size() ? savedSkins[s].chromaIndexSelected : 0;
  const int chromas = chromaCounts[s];
  // A skin with zero chromas also lands here, since 0 >= 0, and gets chroma 0 with a warning.
  if (wanted < 0 || wanted >= chromas) {
    warnings.push_back("chromaIndexSelected " + std::to_string(wanted) + " of skin " + std::to_string(look.skin) +
                       " is not a chroma; wearing chroma 0");
    return look;
  }
  look.chroma = wanted;
  while (look.chroma > 0 && !ChromaOwned(savedChromas, look.skin, look.chroma)) --look.chroma;
  if (look.chroma != wanted)
    warnings.push_back("chroma " + std::to_string(wanted) + " of skin " + std::to_string(look.skin) +
                       " is not owned; wearing chroma " + std::to_string(look.chroma));
  return look;
}

WornLook CurrentWornLook(bool logWarnings) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return {};
  // The skins and their chromas from the chroma catalogue; without one, the skin catalogue's
  // skins with one chroma each.
  std::vector<int> counts;
  // A chroma catalogue that is present but empty still wins: counts stays empty and the default
  // look results, without trying the skin catalogue.
  if (auto* chromaCatalogue = gm->gameObject()->GetComponent<PlayerChromasData>())
    for (const auto& skin : chromaCatalogue->playerChromas)
      counts.push_back(static_cast<int>(skin.chromasGraphs.size()));
  else if (auto* skinCatalogue = gm->gameObject()->GetComponent<PlayerSkinsData>())
    counts.assign(skinCatalogue->players.size(), 1);
  // Named empty lists let the references below bind to an lvalue in both cases, so the saved lists
  // are not copied.
  static const std::vector<PlayerSkinsDataSaveable::Players> kNoSkins;
  static const std::vector<PlayerChromasDataSaveable::PlayerChromas> kNoChromas;
  const auto& skins = gm->playerSkinsDataSaveable ? gm->playerSkinsDataSaveable->players : kNoSkins;
  const auto& chromas = gm->playerChromasDataSaveable ? gm->playerChromasDataSaveable->playerChromas : kNoChromas;
  std::vector<std::string> warnings;
  WornLook look = ChooseWornLook(gm->gameManagerData.playerIndexSelected, skins, chromas, counts, warnings);
  if (logWarnings)
    for (const std::string& w : warnings) platform::Log::Warning("Worn look: " + w);
  return look;
}

}  // namespace game
