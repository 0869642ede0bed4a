#pragma once
// The slice power-up: kills every living survival enemy at once, shields the spider and raises
// the gold power-up walls, on which the spider rebounds by itself, for a fixed span of real
// time. Then the walls fade out and the shield drops.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class Player_Shoot_Web;
class PlayerMovement;
class SlowMotionSignal;

class SlicePowerUp : public platform::Component {
 public:
  /// Launches the spider on the rebounding flight; may be empty (then no flight).
  platform::Ref<Player_Shoot_Web> playerShootWeb;
  /// Its isShielded flag is set at a start and cleared at an end; may be empty.
  platform::Ref<PlayerMovement> playerMovement;
  /// The power-up walls (tag "Wall_PowerUp", layer "Walls"); switched on for the flight.
  platform::Ref<platform::GameObject> powerUpWall;
  /// The enemy spawner's object: the survival enemies are its descendants. May be empty.
  platform::Ref<platform::GameObject> enemySpawner;
  /// The signal lines' look; may be empty.
  platform::Ref<SlowMotionSignal> signalLinesMaskSurvival;
  /// The power-up walls' machine: "FadeIn" / "FadeOut". May be empty.
  platform::Ref<platform::Animator> SlicePowerUpWallsAnimator;
  /// How long the power-up lasts, seconds of real time (slow motion and pause do not stretch it).
  float timeForShieldAfterPowerUp = 4.0f;

  /// In this order: the walls' "FadeIn", the signal lines' power-up look, KillAllEnemies(),
  /// the shield on. Then, if this object is active, a routine waits (in real time) until the
  /// walls' "FadeIn" has played and runs DelayedThings() if the spider is in play (its
  /// shooting component enabled: not during the fly-in, not while hidden after a death) and
  /// the power-up has not ended meanwhile. A start while one is active does it all again; the
  /// first end still drops the shield.
  void StartSlicePowerUp();
  /// Kill every living survival enemy, in the order found: the Killable components on the
  /// enemy spawner's object and its active descendants, then those on (or above) the active
  /// objects tagged "Enemy" elsewhere; an "Enemy" object with no Killable is removed. Each is
  /// killed once, and not when it is already being removed. Then, if this object is active,
  /// EndSlicePowerUp() starts.
  void KillAllEnemies();
  /// The rebounding flight: powerUpWall on, then one power-up shot from where the spider is,
  /// up and to the right at random; every power-up wall it reaches sends it on. A spider that
  /// sits inside a power-up wall's collider (it landed on the plain wall just behind) is first
  /// moved out toward the walls' centre.
  void DelayedThings();
  /// Timed routine: after timeForShieldAfterPowerUp seconds of real time, the walls' "FadeOut"
  /// (which switches them off at its end), the signal lines' look back, the shield off.
  platform::Routine EndSlicePowerUp();

  /// True from a start until an end routine finishes.
  bool IsActive() const { return isActive_; }

 private:
  platform::Routine LaunchWhenWallsAreUp();
  bool WallsHaveFadedIn() const;
  bool isActive_ = false;
};

}  // namespace game
