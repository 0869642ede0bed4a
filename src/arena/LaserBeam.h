#pragma once
// One laser of the survival arena. Each time its object is switched on it runs one cycle: a
// thin warning line between two different anchors, then a beam that grows from the first anchor
// to the second while its collider already covers the whole segment. Switching the object off
// ends the cycle wherever it is. LaserSpawner does the switching.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace platform {
class EdgeCollider2D;
class LineRenderer;
}  // namespace platform

namespace game {

class LaserBeam : public platform::Component {
 public:
  /// The sprites at the beam's start (0) and end (1); each one's up axis is turned outward.
  std::array<platform::Ref<platform::GameObject>, 2> laserEndSprites;
  /// Candidate anchors (their world positions). Two distinct positions are needed for a beam.
  std::vector<platform::Ref<platform::GameObject>> points;
  /// The beam: a line through 2 world positions.
  platform::Ref<platform::LineRenderer> lr;
  /// The beam's collider. Its object's tag is what makes the beam deadly to the spider.
  platform::Ref<platform::EdgeCollider2D> edgeColl;
  /// The warning line: a line through 2 world positions.
  platform::Ref<platform::LineRenderer> lrWarning;
  /// Width of the warning line while it warns (world units).
  float maxLrWarningWidth = 0.03f;
  /// Seconds of scaled time the warning shows before the beam.
  float lrWarningAnimationTime = 1.0f;
  /// Sound played through the registry when the warning shows ("" = none).
  std::string warningSound;
  /// Seconds of scaled time the beam takes to grow to its full length.
  float laserAnimationTime = 0.3f;
  /// This cycle's two anchors: start, end (empty when the cycle was skipped).
  std::vector<platform::Vec2> pts;
  /// Start and end anchors of the cycle (world units).
  platform::Vec2 point1;
  platform::Vec2 point2;

  // Look settings (scene values).
  /// Optional wider, fainter line that follows the beam's positions: its glow.
  platform::Ref<platform::LineRenderer> lrGlow;
  /// Pulses per second of the warning line's alpha, in scaled time (0 = steady).
  float warningPulseRate = 3.0f;

  /// Enable hook (the object was switched on): ResetAllLr, SetPoints, SetLaserEndSprites, then
  /// the routine AnimationConcept. With fewer than two distinct anchors the cycle is skipped:
  /// nothing shows, the collider stays off, and one warning is logged (the first time only).
  void OnEnable() override;
  /// Disable hook: stops the beam's growth so that it never writes into a later cycle.
  void OnDisable() override;
  /// Every frame while the warning shows: pulses the warning line's alpha (scaled time).
  void Update() override;

  /// The position of the entry of `points` at an index drawn from 0 to count - 1 (entries whose
  /// object is gone are not candidates; the origin when there is none).
  platform::Vec2 RndPoint();
  /// point1 := RndPoint(); point2 := RndPoint() drawn again until it differs from point1 (closer
  /// than 0.00001 counts as equal); pts := (point1, point2). Leaves pts empty when `points`
  /// holds fewer than two distinct positions, so it can never loop for ever.
  void SetPoints();
  /// End sprite 0 at the start, 1 at the end, turned to alpha - 90 and alpha + 90 degrees with
  /// alpha the angle of start - end: each sprite's up axis points away from the other end.
  void SetLaserEndSprites();
  /// Beam line 0 positions, pts emptied, collider off, warning line 0 positions. (The edge
  /// collider refuses fewer than two points, so it keeps its old segment while it is off.)
  void ResetAllLr();
  /// The warning line gets the two anchors and regains its width at once (maxLrWarningWidth):
  /// the step that shows the warning is the one that gives it back its width, so a warning
  /// always reads the same, whether or not a beam hid it in an earlier cycle. Plays
  /// warningSound.
  void SetWarningLr();
  /// Collider on; beam line at (start, start); warning width 0; a tween (default ease, scaled
  /// time) moves the beam's second position from start to end over laserAnimationTime seconds;
  /// right after it starts, the collider gets the full segment start-end.
  void AnimateLr();
  /// The timed routine of one cycle: SetWarningLr, wait lrWarningAnimationTime seconds of
  /// scaled time, AnimateLr.
  platform::Routine AnimationConcept();

  /// True while the warning line shows (between SetWarningLr and AnimateLr).
  bool warning() const { return warning_; }

 private:
  void SetBeamEnd(platform::Vec2 end);

  platform::TweenPtr beamTween_;
  platform::Vec2 movingPoint_;
  bool warning_ = false;
  float warningElapsed_ = 0.0f;
  bool warnedAboutPoints_ = false;
};

}  // namespace game
