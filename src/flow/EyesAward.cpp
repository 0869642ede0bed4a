/*
 * Spreads won eyes through the manager, then starts their delayed flight on the caller's
 * component.
 */
#include "flow/EyesAward.h"

#include "arena/EyesCollectableManager.h"
#include "platform/render/Camera.h"
#include "platform/time/Routine.h"

namespace game {

namespace {

constexpr const char* kSendRoutine = "SendEyesToCounter";

}  // namespace

void AwardEyes(platform::Component& owner, const platform::GameObject* wonAt, int eyes, float sendDelay) {
  EyesCollectableManager* manager = EyesCollectableManager::instance.get();
  if (!manager || eyes <= 0) return;
  platform::Vec2 at;
  if (wonAt) {
    at = wonAt->transform().position();
  } else if (platform::Camera* camera = platform::Camera::main()) {
    // The counter's place is a screen point, while the spread needs a world position.
    at = camera->ScreenToWorldPoint(manager->targetPosition);
  }
  manager->AddCoins(at, eyes);
  // With a delay of 2 s, awards at 0 s and 1 s lead to one send at 3 s.
  owner.StopCoroutine(kSendRoutine);
  owner.StartCoroutine(manager->SendToCounterAfter(sendDelay), kSendRoutine);
}

}  // namespace game
