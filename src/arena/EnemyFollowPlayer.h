#pragma once
// A survival enemy that flies after the spider: it samples the spider's position every
// `smart` seconds and flies there, always facing the spider.
#include "arena/EnemySurvival.h"
#include "platform/core/Math.h"

namespace game {

class EnemyFollowPlayer : public EnemySurvival {
 public:
  /// World units per second; 0 keeps the enemy in place.
  float speed = 0.0f;
  /// Seconds between two samples of the spider's position: a positive period set per template
  /// (the initialiser is only a working fallback).
  float smart = 1.0f;
  /// The point the enemy flies to (world units).
  platform::Vec2 targetPos;
  /// Seconds before the first sample.
  float timeToWaitWhenSpawned = 1.2f;

  /// Creation hook: the base set-up, then targetPos := the enemy's own position.
  void Awake() override;
  /// First-frame hook: "UpdateTargetPos" first after timeToWaitWhenSpawned seconds, then every
  /// `smart` seconds (scaled time). A period too small for the host (≤ 0.00001 s) samples once.
  void Start() override;
  /// targetPos := the spider's position, if the spider exists.
  void UpdateTargetPos();
  /// Per-frame hook, when the spider exists: step x and y towards targetPos by at most
  /// speed × deltaTime (never past it), then Rotation().
  void Update() override;
  /// Facing rule on the enemy itself: its up axis points at the spider (atan2 in degrees − 90).
  void Rotation();
};

}  // namespace game
