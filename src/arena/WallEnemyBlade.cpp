/*
 * Draws a blade's slide in Awake and hands it to an endless tween in Start, which reads the drawn
 * values once.
 */
#include "arena/WallEnemyBlade.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

void WallEnemyBlade::Awake() {
  if (vertical)
    SetRandomEndPosY();
  else
    SetRandomEndPosX();
  duration = platform::Random::Range(0.4f, 0.6f);
}

void WallEnemyBlade::Start() {
  platform::TweenPtr t = vertical ? platform::Tweens::LocalMoveY(transform(), endPos, duration)
                                  : platform::Tweens::LocalMoveX(transform(), endPos, duration);
  // The yo-yo brings the blade back to where Start found it, so the drawn offset is the whole
  // slide.
  t->SetEase(platform::Ease::InOutQuad).SetLoops(-1, platform::LoopType::Yoyo).SetId(kTweenId);
}

void WallEnemyBlade::SetRandomEndPosY() {
  float r = platform::Random::Range(0.15f, 0.25f);
  // From local y 2 with r 0.2, the far end is 2.2 when left is set, else 1.8.
  endPos = transform()->localPosition.y + (left ? r : -r);
}

void WallEnemyBlade::SetRandomEndPosX() {
  float r = platform::Random::Range(0.15f, 0.25f);
  endPos = transform()->localPosition.x + (left ? r : -r);
}

}  // namespace game
