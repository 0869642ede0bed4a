#pragma once
// The slice hoop: a pick-up that shows up at a random place in the arena (PowerUpSpawner
// decides when) and starts the slice power-up when the spider flies through it. While showing
// it turns so that its down axis points at the spider.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Collider2D;
}  // namespace platform

namespace game {

class SlicePowerUp;

class PowerUpCollected : public platform::Component {
 public:
  /// The spider; set on the scene. While empty the pick-up does not turn.
  platform::Ref<platform::GameObject> player;
  /// Template name of the burst made on collection ("" = none).
  std::string PSHoopDisolve;
  /// What a collection starts; set on the scene (may be empty: then nothing starts).
  platform::Ref<SlicePowerUp> slicePowerUp;
  /// The pick-up's trigger area: enabled only while the pick-up is showing.
  platform::Ref<platform::Collider2D> collider;
  /// Plays "SlicePowerUpHoopFadeIn" and "SlicePowerUpHoopFadeOut"; may be empty.
  platform::Ref<platform::Animator> anim;
  /// Bounds of the positions the pick-up shows up at (world units).
  float minX = -2.2f;
  float maxX = 2.2f;
  float minY = -2.2f;
  float maxY = 2.2f;
  /// The pick-up is showing.
  bool isSpawned = false;
  /// The pick-up turns toward the spider every frame.
  bool canRotate = true;

  /// Per-frame hook: Rotation().
  void Update() override;
  /// A collider tagged "Spider" begins to touch the trigger area: Collected(), then the
  /// achievements count one collected power-up.
  void OnContactBegin(platform::Collider2D* other) override;

  /// The collection itself, in this order: the burst at the pick-up (its position and
  /// rotation), the sound "SliceHoopCollected", the fade-out, the slice power-up, then
  /// DisablePowerUp(). Public: a continue after death calls it too. It never counts for the
  /// achievements (only a fly-through does, in OnContactBegin), so a continue grants the
  /// power-up without counting a collected one. Works whether the pick-up is showing or not.
  void Collected();
  /// Show the pick-up: fade in, trigger on, a fresh RndPosition(), isSpawned and canRotate set.
  void EnablePowerUp();
  /// Hide it: trigger off, isSpawned and canRotate cleared. It stays where it is; the fade-out
  /// hides it.
  void DisablePowerUp();
  /// EnablePowerUp() unless the pick-up is showing already.
  void Respawn();
  /// x drawn from [minX, maxX], y from [minY, maxY] (world units).
  platform::Vec2 RndPosition();
  /// With a spider and canRotate: rotation := atan2(d.y, d.x) in degrees + 90, d = spider -
  /// pick-up.
  void Rotation();
};

}  // namespace game
