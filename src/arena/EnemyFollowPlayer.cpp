/*
 * Moves the enemy towards a sampled point while facing the live spider, so it can look one way and
 * fly another. UpdateTargetPos refreshes the point on a timer; Update does the moving.
 */
#include "arena/EnemyFollowPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

using platform::Vec2;

void EnemyFollowPlayer::Awake() {
  EnemySurvival::Awake();
  targetPos = transform()->position();
}

void EnemyFollowPlayer::Start() {
  float period = smart > 0.00001f ? smart : 0.0f;
  InvokeRepeating("UpdateTargetPos", timeToWaitWhenSpawned, period, [this] { UpdateTargetPos(); });
}

void EnemyFollowPlayer::UpdateTargetPos() {
  if (player) targetPos = player->transform().position();
}

void EnemyFollowPlayer::Update() {
  if (!player) return;
  Vec2 here = transform()->position();
  Vec2 toTarget = targetPos - here;
  float distance = toTarget.Length();
  float step = speed * platform::Time::deltaTime();
  // At speed 3 and 1/60 s the step is 0.05: from 0.03 away the enemy lands on the target, which
  // also avoids dividing by a zero distance.
  if (distance <= step || distance <= 1e-6f) {
    if (step > 0.0f) transform()->SetPosition(targetPos);
  } else if (step > 0.0f) {
    transform()->SetPosition(here + toTarget * (step / distance));
  }
  Rotation();
}

void EnemyFollowPlayer::Rotation() {
  if (!player) return;
  Vec2 d = player->transform().position() - transform()->position();
  transform()->SetRotation(std::atan2(d.y, d.x) * 57.29578f - 90.0f);
}

}  // namespace game
