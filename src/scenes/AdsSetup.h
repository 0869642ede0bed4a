#pragma once
// The advert manager of a scene.
#include "platform/core/GameObject.h"

namespace game::setup {

/// Gives the advert card the game's palette (the host's card is neutral grey).
void UseAdvertLook();

/// Adds an AdsManager (placements and build settings as it defines them) to the scene's game
/// manager object, so that every scene with a GameManager object also has a live advert
/// manager for the death count's interstitial and the continue offer's rewarded video.
/// Call it in each scene builder right after setup::BuildGameManager(), on the object it
/// returns. (The copy on a later scene's manager object goes with that object when the
/// surviving manager removes it; the survivor's own AdsManager then stays the instance.)
void AddAdsManager(platform::GameObject* gameManagerObject);

}  // namespace game::setup
