/*
 * Holds the one definition of the static reference that callers share.
 */
#include "base/InterstitialAds.h"

namespace game {

platform::Ref<InterstitialAds> InterstitialAds::current;

}  // namespace game
