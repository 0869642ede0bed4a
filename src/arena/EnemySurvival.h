#pragma once
// Base of every survival enemy: finds the spider and the camera rig on creation, dies when the
// web's enclosed area covers it, and reports the kill.
#include <string>

#include "arena/Killable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Collider2D;
class GameObject;
}  // namespace platform

namespace game {

class EnemySlicing;

class EnemySurvival : public platform::Component, public Killable {
 public:
  /// The spider (the object tagged "Spider"), found on creation; empty while there is none.
  platform::Ref<platform::GameObject> player;
  /// The camera rig's state machine (on the object tagged "CM_Cameras"), found on creation.
  platform::Ref<platform::Animator> CMCameras;
  /// The EnemySlicing on the same object, or empty.
  platform::Ref<EnemySlicing> enemySlicing;
  /// Template name of the death effect created where the enemy dies ("" = none).
  std::string PSEnemyDie;

  /// Creation hook, the enemy's set-up: player, then CMCameras, then enemySlicing. The first
  /// look-up that finds nothing stops the set-up silently (it and the later ones stay empty).
  /// Derived enemies that add their own set-up run this first.
  void Awake() override;
  /// Kill rule, every collision step while a contact lasts: only the web's enclosed area (a
  /// PolygonCollider2D tagged "Web") kills; the web's line (an EdgeCollider2D with the same tag)
  /// does not. Splits the enemy (if it splits), clears the first-time flag on the first kill
  /// ever, then Kill(). An enemy already marked for removal is left alone, so one enemy never
  /// dies twice when two collision steps fall in one frame.
  void OnContactStay(platform::Collider2D* other) override;
  /// Kill the enemy now: count the kill, play "EnemyDead" (pitch in [0.9, 1.1]), shake the
  /// camera rig, split (if it splits), create the death effect at the enemy (no rotation) and
  /// remove the enemy's object. Nothing when the object is already marked for removal.
  void Kill();
  /// The slice power-up clears the arena: the same death as an enclosure.
  void KillByPowerUp() override { Kill(); }
  /// When the object is removed for any reason: "EnemyDead" again (pitch in [0.9, 1.1]), if
  /// the sound registry is still there.
  void OnDestroy() override;

 protected:
  /// True once Kill() has run or the object is marked for removal.
  bool Dying() const;
};

}  // namespace game
