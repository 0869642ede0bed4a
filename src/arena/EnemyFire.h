#pragma once
// A survival enemy that turns towards the spider and shoots bullets at it.
#include <string>

#include "arena/EnemySurvival.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"

namespace game {

class EnemyFire : public EnemySurvival {
 public:
  /// Template name of the bullet.
  std::string bulletPrefab;
  /// Seconds: x = shortest, y = longest pause before each shot.
  platform::Vec2 shootInterval;
  /// World units per second of a launched bullet.
  float bulletSpeed = 0.0f;
  /// Where bullets appear (a point on the enemy); empty = the enemy's own position.
  platform::Ref<platform::GameObject> bulletSpawnPoint;
  /// Seconds a new bullet waits at the spawn point before it is launched.
  float bulletSpawnTime = 0.0f;
  /// When set, only the enemy's first child turns towards the spider (a turret on a body).
  bool isForFireMode = false;

  /// Enable hook: starts the firing routine Shoot() (it belongs to this component and ends
  /// with it or when its object is switched off).
  void OnEnable() override;
  /// Per-frame hook: Rotation().
  void Update() override;

  /// A pause drawn uniformly from [shootInterval.x, shootInterval.y] seconds.
  float RndShootInterval() const;
  /// The firing routine, for ever: wait a fresh RndShootInterval() (scaled time); create a
  /// bullet at the spawn point with the enemy's rotation at the top of the scene; wait
  /// `bulletSpawnTime`; launch it with AnimateBullet if the spider still exists, otherwise
  /// leave it where it is.
  platform::Routine Shoot();
  /// If the bullet still exists: move it in a straight line to the spider's position now, at
  /// `bulletSpeed` units per second (linear), and remove it when it arrives.
  void AnimateBullet(const platform::Ref<platform::GameObject>& bullet);
  /// Facing rule, when the spider exists: the pivot (the first child with isForFireMode, else
  /// the enemy) turns so that its up axis points at the spider (atan2 in degrees − 90).
  void Rotation();
};

}  // namespace game
