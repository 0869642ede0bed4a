#pragma once
// Which skin and chroma the spider wears: the record's selection when it is owned and exists,
// else a fallback that is (a damaged save, or a selection left on a locked item).
#include <string>
#include <vector>

#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsDataSaveable.h"

namespace game {

struct WornLook {
  int skin = 0;
  int chroma = 0;
  bool operator==(const WornLook&) const = default;
};

/// The look to wear for the selection `skinSelected` (with that skin's saved
/// `chromaIndexSelected`), given the saved unlocks and the catalogue's chroma count per skin
/// (`chromaCounts[i]`, whose size is the skin count):
/// - a skin index outside the catalogue wears skin 0; a chroma index outside the skin's
///   chromas wears chroma 0;
/// - a skin that is not owned wears the nearest owned skin below it (skin 0 at worst); a chroma
///   that is not owned, the nearest owned chroma below it (chroma 0, free with its skin, at worst).
/// Each fallback adds one line to `warnings`.
WornLook ChooseWornLook(int skinSelected, const std::vector<PlayerSkinsDataSaveable::Players>& savedSkins,
                        const std::vector<PlayerChromasDataSaveable::PlayerChromas>& savedChromas,
                        const std::vector<int>& chromaCounts, std::vector<std::string>& warnings);

/// The same for the live records (GameManager::instance, its saved twins and the chroma catalogue
/// on its object, else its skin catalogue with one chroma a skin), logging the warnings when `logWarnings`. Skin 0 /
/// chroma 0 without a game manager.
WornLook CurrentWornLook(bool logWarnings);

}  // namespace game
