/*
 * Holds a new enemy's colliders off while its drawing grows; Awake prepares both, and Start sets
 * the timer for Arrive.
 */
#include "arena/EnemySpawnIn.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"

namespace game {

void EnemySpawnIn::Awake() {
  for (auto& c : colliders)
    if (c) c->SetEnabled(false);
  if (look) {
    // Read before shrinking, so the tween ends at the template's own scale.
    platform::Vec2 full = look->transform().localScale;
    look->transform().localScale = full * 0.2f;
    platform::Tweens::Scale(&look->transform(), full, warmUp)->SetEase(platform::Ease::OutBack);
  }
}

void EnemySpawnIn::Start() {
  Invoke("Arrive", warmUp, [this] { Arrive(); });
}

void EnemySpawnIn::Arrive() {
  for (auto& c : colliders)
    if (c) c->SetEnabled(true);
}

}  // namespace game
