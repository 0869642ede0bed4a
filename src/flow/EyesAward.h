#pragma once
// What the eye awards of both play scenes share: the eyes are spread where they were won and,
// `sendDelay` real seconds later, sent to the counter (through EyesCollectableManager::instance;
// nothing without one).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

/// Spreads `eyes` eyes at `wonAt` (the counter's own place when empty) and starts, on `owner`,
/// the wait after which every spread eye flies to the counter (a newer award restarts it).
void AwardEyes(platform::Component& owner, const platform::GameObject* wonAt, int eyes, float sendDelay);

}  // namespace game
