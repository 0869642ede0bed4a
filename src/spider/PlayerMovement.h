#pragma once
// The spider's flight between walls, and its death rule. Sits on the spider's object beside
// Player_Shoot_Web. Every flight takes a fixed time whatever its length: `speed`, `speedUp`
// and `currentSpeed` are durations in seconds, not speeds.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Animator;
class Collider2D;
}  // namespace platform

namespace game {

class Player_Shoot_Web;
class SurvivalRunEvents;

class PlayerMovement : public platform::Component {
 public:
  /// The shooting component of the same spider; set on the scene.
  platform::Ref<Player_Shoot_Web> playerShootWeb;
  /// Template name of the mark left at the take-off point of every flight ("" = none).
  std::string markOnWall;
  /// Template name of the spider's death effect ("" = none).
  std::string PSPlayerDead;
  /// The camera rig; its state "CMCameras_Shake" shakes it on death. May be empty.
  platform::Ref<platform::Animator> CMCamerasAnimator;
  /// Normal flight time, seconds (a scene value; the initialiser is only a working fallback).
  float speed = 0.28f;
  /// Flight time toward a bouncing wall, seconds; a power-up flight takes speedUp / 1.5.
  float speedUp = 0.2f;
  /// Time of the next flight, seconds; `speed` after creation.
  float currentSpeed = 0.0f;
  /// True from the first update of a flight until a flight completes.
  bool flying = false;
  /// While true, enemies do not kill the spider (set and cleared by the power-ups).
  bool isShielded = false;
  /// The spider's drawing: the child named "Graph", taken on creation.
  platform::Ref<platform::GameObject> graph;
  /// Local position at creation: where AnimatoToStartPosition returns the spider.
  platform::Vec2 startPos;
  /// True on the survival scene, false on the level scene (a scene value).
  bool isSurvival = false;
  /// Target of the current flight (world units).
  platform::Vec2 snapPosition;
  /// The current flight ends at a "Wall_Reflect" wall (written by the shot).
  bool shouldReflect = false;
  /// The current flight ends at a "Wall_Bounce" wall (written by the shot).
  bool shouldBounce = false;
  /// Told when the spider dies in survival; may be empty.
  platform::Ref<SurvivalRunEvents> survivalLevelManager;
  /// Survival: seconds of scaled time between the death and the run's GameOver, the beat in
  /// which the spider bursts, the rig shakes and the thud sounds while the arena still shows
  /// (0: GameOver at once). During the beat the spider cannot die again or shoot.
  float deathBeatSeconds = 0.0f;
  /// Hidden for the beat (the spider's drawing and legs), shown again before GameOver hides
  /// the spider itself, so that a continue brings it back whole.
  std::vector<platform::Ref<platform::GameObject>> hiddenWhileDying;
  /// True during the death beat.
  bool dying() const { return dying_; }

  /// Creation hook: startPos := local position; graph := child "Graph"; currentSpeed := speed.
  void Awake() override;
  /// Fly to `snapPos`: sound "PlayerMoving" at a pitch in [1.05, 1.35], a mark at the take-off
  /// point (removed after 1 s of scaled time), then TweenPosition().
  void StartMoving(platform::Vec2 snapPos);
  /// Tween the position to `snapPosition` over `currentSpeed` scaled seconds, out-cubic, id
  /// "PlayerStartMovingTween": its first update sets `flying`, its completion runs the landing
  /// (flying := false, end of the aiming spin, flyShootCount := 0, the continuation shot from a
  /// reflecting or bouncing wall, then currentSpeed := speed). A killed flight never lands.
  void TweenPosition();
  /// A shot toward a bouncing wall: currentSpeed := speedUp, the flight restarts at that time.
  void SpeedUp();
  /// A power-up shot toward a power-up wall: currentSpeed := speedUp / 1.5, flight restarts.
  void PowerUpSpeedUp();
  /// currentSpeed := speed.
  void ResetSpeed();
  /// Hide `graph`, switch off the spider's own collider and move back to `startPos` (local)
  /// over 0.5 scaled seconds.
  void AnimatoToStartPosition();
  /// Death rule: unless shielded, a contact beginning with "Enemy" or "Wall_Enemy" plays
  /// "PlayerDead", ends the survival run or the level attempt, creates the death effect at the
  /// spider and shakes the camera rig. The spider itself stays; the run managers hide it. In
  /// survival with a deathBeatSeconds, GameOver comes after the beat (DeathBeat).
  void OnContactBegin(platform::Collider2D* other) override;

 private:
  void Land();
  void SpawnDeathEffect();
  platform::Routine DeathBeat();
  bool dying_ = false;
};

}  // namespace game
