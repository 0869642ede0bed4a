#pragma once
// The shop screens' reads of the saved records, through the game manager (loading replaces
// them, so nothing keeps its own reference). Every index is checked: out of range reads as not
// owned.
#include "state/GameManager.h"
#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsDataSaveable.h"

namespace platform {
class Button;
}  // namespace platform

namespace game::shop {

/// The game-state record, or nullptr without a game manager.
GameManager::GameManagerData* Record();
/// Saved skin `skin`, or nullptr.
PlayerSkinsDataSaveable::Players* SavedSkin(int skin);
/// Saved chroma `chroma` of skin `skin`, or nullptr.
PlayerChromasDataSaveable::PlayerChromasUIProperties* SavedChroma(int skin, int chroma);
bool SkinOwned(int skin);
bool ChromaOwned(int skin, int chroma);
/// The arrows of a paged list resting on or heading for `targeted` of `count` panels: left
/// usable past the first panel, right before the last. Both are always set.
void SetArrows(platform::Button* left, platform::Button* right, int targeted, int count);
/// Refuses a purchase: the currency label's nearest animation player (on it or above) plays
/// its clip, and "Error" sounds.
void RefusePurchase(platform::Component* currencyLabel);

}  // namespace game::shop
