/*
 * Runs an enemy's aiming and its shooting side by side. Update turns the enemy every frame, while
 * the Shoot coroutine, started on enable, creates a bullet, lets it wait and hands it to
 * AnimateBullet. Both depend on the player reference and do nothing towards a spider that is gone.
 */
#include "arena/EnemyFire.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;

void EnemyFire::OnEnable() { StartCoroutine(Shoot(), "Shoot"); }

void EnemyFire::Update() { Rotation(); }

float EnemyFire::RndShootInterval() const { return platform::Random::Range(shootInterval.x, shootInterval.y); }

platform::Routine EnemyFire::Shoot() {
  for (;;) {
    co_await platform::WaitForSeconds(RndShootInterval());
    Vec2 at = bulletSpawnPoint ? bulletSpawnPoint->transform().position() : transform()->position();
    Ref<GameObject> bullet;
    if (!bulletPrefab.empty()) bullet = world().Instantiate(bulletPrefab, at, transform()->rotation());
    co_await platform::WaitForSeconds(bulletSpawnTime);
    // Tested after the wait, since the spider may have gone meanwhile.
    if (player) AnimateBullet(bullet);
  }
}

void EnemyFire::AnimateBullet(const Ref<GameObject>& bullet) {
  if (!bullet || !player) return;
  Vec2 target = player->transform().position();
  // The target is read once, so the bullet does not home in. At speed 2, a spider 6 units away is
  // reached in 3 seconds.
  platform::Tweens::Move(&bullet->transform(), target, bulletSpeed)
      ->SetSpeedBased()
      .SetEase(platform::Ease::Linear)
      .OnComplete([bullet] {
        if (bullet) GameObject::Destroy(bullet.get());
      });
}

void EnemyFire::Rotation() {
  if (!player) return;
  platform::Transform* pivot = transform();
  if (isForFireMode) {
    pivot = transform()->GetChild(0);
    if (!pivot) return;
  }
  Vec2 d = player->transform().position() - pivot->position();
  pivot->SetRotation(std::atan2(d.y, d.x) * 57.29578f - 90.0f);
}

}  // namespace game
