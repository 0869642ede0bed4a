#pragma once
// The aim guide that draws a short line through the spider along the aim direction, the arrow
// at its front end and the circle half the line's length beyond it. While the pointer is held
// it follows the drag (capped); in demonstration mode it draws from the stored points instead.
// It only draws: the shot itself is fired by the shooting component.
#include "spider/AimGuide.h"

namespace game {

class TrajectoryLine_Moving : public AimGuide {
 public:
  /// Longest stretch of the line behind the spider (world units).
  static constexpr float kBackLength = 1.7f;
  /// Longest stretch of the line in front of the spider (world units).
  static constexpr float kFrontLength = 3.8f;
  /// The front stretch is this share of the drag before its cap.
  static constexpr float kFrontFactor = 0.75f;

  /// Demonstration mode: draw every frame from the stored points, whatever the pointer does.
  /// Set by the tutorial's demonstration; a press that plays "TrajectoryLineExplainEnd" on
  /// this object's Animator ends it (see Update).
  bool isExplaining = false;
  /// The spider (object tagged "Spider"); while it is absent the guide does nothing at all.
  platform::Ref<platform::GameObject> player;
  /// The drag must leave this circle around the press (canvas pixels) before the guide shows;
  /// back inside it, the guide hides again.
  float deadZonePixels = kAimDeadZonePixels;
  /// Half the side of the square the guide stays in (world units, centred on the origin: the
  /// arena's inner faces); 0 leaves it unclipped. Set by the scene.
  float arenaHalfExtent = 0.0f;

  /// Creation hook: also finds the spider by its tag.
  void Awake() override;
  /// Per-frame hook (any time scale), on play input only: press, hold, release and
  /// demonstration, in that order, all in the same frame. The guide shows while the drag is
  /// beyond the dead zone; a press taken from play (pause, death) hides it like a release.
  void Update() override;
  /// Late hook: a shown guide is drawn again from where the spider stands after this frame's
  /// tweens, so that it never trails a flying spider.
  void LateUpdate() override;

  /// Line point 0 := spider − ClampMagnitude(A, 1.7), point 1 := spider +
  /// ClampMagnitude(A × 0.75, 3.8) with A = startMousePos − endMousePos, each cut where it
  /// leaves the arena square; the arrow goes to point 1. Makes the line 2 points long if it is
  /// shorter.
  void RenderLine();
  /// Circle := P1 + (P1 − P0) / 2 from the line's uncut points; hidden while that lies outside
  /// the arena square.
  void RenderCircle();
  /// Arrow world rotation := atan2(A) in degrees − 90, so its up axis points along A.
  void StrelicaRotation();
  /// v scaled down to length `maxLength` when longer, else v.
  static platform::Vec2 ClampMagnitude(platform::Vec2 v, float maxLength);
  /// The point of the segment from `from` (inside the square of half side `half` about the
  /// origin) towards `to` where it leaves that square; `to` itself when it lies inside.
  static platform::Vec2 ClipToSquare(platform::Vec2 from, platform::Vec2 to, float half);

 private:
  /// Line, arrow rotation, then circle: the circle hangs under the arrow, so the arrow turns
  /// first and the circle is placed in the arrow's new frame.
  void Draw();
  bool Inside(platform::Vec2 p) const;
  /// A play press is being followed.
  bool tracking_ = false;
  platform::Vec2 pressCanvas_;
  /// Line ends before the cut.
  platform::Vec2 uncutBack_, uncutFront_;
};

}  // namespace game
