#pragma once
// Turns the player's press and release into shots. Sits on the spider's object (tagged
// "Spider"; its drawing is the first child). A press aims: the view widens, the spider spins,
// and time slows down if the spider is in flight. A release ends slow motion and fires a shot:
// a straight path from the spider, opposite to the drag, cut at the first wall on the layer
// "Walls". The spider flies there (PlayerMovement) and the web follows (Web_Movement).
// Reflecting and bouncing walls continue the path by themselves when the spider lands.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "spider/AimGuide.h"

namespace platform {
class Animator;
class AudioMixer;
class Camera;
class Light2D;
class VirtualCamera;
}  // namespace platform

namespace game {

class Web_Movement;
class PlayerMovement;
class MoveAndAnimateToPoint;
class MovementCounter;
class SlowMotionSignal;

class Player_Shoot_Web : public platform::Component {
 public:
  /// The web line that follows each shot; set on the scene.
  platform::Ref<Web_Movement> webMovement;
  /// The spider's flight; set on the scene.
  platform::Ref<PlayerMovement> playerMovement;
  /// The fly-in animation whose running tweens a press cancels; may be empty.
  platform::Ref<MoveAndAnimateToPoint> moveAndAnimateToPoint;
  /// The spider's drawing: its first child, taken before the first frame.
  platform::Ref<platform::GameObject> graph;
  /// The game's mixer ("Pitch" and "Volume" are tweened by slow motion); may be empty.
  std::shared_ptr<platform::AudioMixer> audioMixer;
  /// The arena's global light, set back to white when slow motion ends; may be empty.
  platform::Ref<platform::Light2D> globalLight;
  /// Local y offset of the drawing while aiming (world units; a scene value, the initialiser
  /// is only a working fallback, as for the next two).
  float graphPositionOffset = 0.12f;
  /// Spin speed while aiming, degrees per second.
  float startRotationSpeed = 720.0f;
  /// A release closer than this to its press (canvas pixels) fires nothing.
  float deadZonePixels = kAimDeadZonePixels;
  /// Time scale during slow motion (below 1).
  float slowMotionEffect = 0.3f;
  /// Real seconds the slow motion of a resumed run lasts when no press takes it over.
  float resumeSlowMotionSeconds = 1.0f;
  /// Shots fired while a flight was in progress; 0 when a flight lands.
  float flyShootCount = 0.0f;
  /// The level's moves label; empty in survival (then no move is counted).
  platform::Ref<MovementCounter> movementCounter;
  /// Slow-motion signal effect; may be empty.
  platform::Ref<SlowMotionSignal> signalLinesMaskSurvival;
  /// The slow-motion overlay; bool parameter "ShouldFadeIn". May be empty.
  platform::Ref<platform::Animator> SlowMotionGraphImageAnim;
  /// End of the last shot's path (world units).
  platform::Vec2 snapPos;
  /// The wall the last ordinary shot ended at.
  platform::Ref<platform::GameObject> previousHit;
  /// World points of the last press and release, through `staticCam`.
  platform::Vec2 startMousePos;
  platform::Vec2 endMousePos;
  /// Unit normal of the wall at the last ordinary shot's hit.
  platform::Vec2 hitNormal;
  /// Close view (tag "Camera_Zoomed") and wide view (tag "Camera_UnZoomed"), found before the
  /// first frame.
  platform::Ref<platform::VirtualCamera> zoomedCam;
  platform::Ref<platform::VirtualCamera> unZoomedCam;
  /// Fixed camera (tag "Camera_Static") that turns pointer positions into world points.
  platform::Ref<platform::Camera> staticCam;
  /// True between a release and the next press; gates the end of the aiming spin.
  bool shouldStopAnimationSpiderGraph = false;
  /// Slow motion allowed.
  bool canSlowMotion = true;
  /// Direction of the last ordinary shot (not normalised).
  platform::Vec2 dir;
  /// Wall normal at the last power-up shot's hit, and that shot's direction.
  platform::Vec2 hitNormal2;
  platform::Vec2 dir2;

  /// First-frame hook: graph := first child; the three cameras by tag.
  void Start() override;
  /// Per-frame hook, on play input only: a press aims; a release (when no press came in the
  /// same frame) ends the aim and shoots unless the drag stayed inside the dead zone. A press
  /// that stops being play's before its release (the run paused, the spider died) ends the aim
  /// without a shot and leaves time and cameras to whoever took it.
  void Update() override;

  /// One ordinary shot from where the spider is: along the drag (false, false), straight out
  /// of the last wall (true, false) or mirrored off it (false, true). Fires nothing when the
  /// ray (100 units, layer "Walls") meets nothing whose tag contains "Wall". The end point
  /// backs off from the hit by dir / 100, at most 0.12 units and never past the ray's start.
  /// A deadly moving wall ("Wall_Enemy") the spider starts inside does not end the shot: the
  /// ray goes on from where it leaves that wall, so the spider can always get out.
  /// Counts a move (when there is a moves label) unless it continues from a reflecting wall.
  void CheckRaycastWeb(bool shouldReflect, bool shouldBounce);
  /// One power-up shot: up and to the right at random, or mirrored off the last power-up wall
  /// when `shouldBounce`. Never counts a move.
  void SlicePowerUpCheckRaycastWeb(bool shouldBounce);
  /// The web grows to `endPos`; a shot fired during a flight raises flyShootCount.
  void MoveWeb(platform::Vec2 endPos);
  /// Unless slow motion is forbidden: "Pitch" to 0.3 over 0.2 s (id
  /// "audioMixedSlowMotionTween"), the signal effect, the overlay in, time scale :=
  /// slowMotionEffect (from the next frame, as every time-scale change).
  void SlowMotionStart();
  /// SlowMotionStart for a resumed run (after the pause panel or a continue): a breath to find
  /// the spider again. It ends by itself after `resumeSlowMotionSeconds` of real time unless a
  /// press has taken it over by then (a press's own slow motion ends on its release, as ever).
  void SlowMotionStartOnResume();
  /// Always: stop "audioMixedSlowMotionTween", "Pitch" and "Volume" back to 1 over 0.2 s, the
  /// global light white, the signal effect off, the overlay out, time scale 1.
  void SlowMotionEnd();
  /// The wide view (false) or the close view (true) wins by one priority step.
  void ChangeCamera(bool zoom);
  /// Aiming look: cancels the fly-in's tweens and the end-of-spin, lifts the drawing and spins
  /// the spider endlessly at startRotationSpeed (id "PlayerRotateTweenStart").
  void AnimateSpiderGraph();
  /// Only when not aiming: stop the spin, one more turn over 1 s and the drawing back home
  /// over 2.5 s (both id "PlayerRotateTweenEnd").
  void StopAnimateSpiderGraph();

 private:
  platform::Vec2 PointerWorldPoint() const;
  /// A play press is being held (aiming).
  bool aiming_ = false;
  /// Canvas point of that press.
  platform::Vec2 pressCanvas_;
  /// The slow motion of a resume is running; it ends at `resumeSlowMotionEnd_` (real time).
  bool resumeSlowMotion_ = false;
  float resumeSlowMotionEnd_ = 0.0f;
};

}  // namespace game
