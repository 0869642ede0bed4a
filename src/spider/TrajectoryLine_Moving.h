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

  /// Creation hook: also finds the spider by its tag.
  void Awake() override;
  /// Per-frame hook (any time scale): press, hold, release and demonstration, in that order,
  /// all in the same frame.
  void Update() override;

  /// Line point 0 := spider − ClampMagnitude(A, 1.7), point 1 := spider +
  /// ClampMagnitude(A × 0.75, 3.8) with A = startMousePos − endMousePos; the arrow goes to
  /// point 1. Makes the line 2 points long if it is shorter.
  void RenderLine();
  /// Circle := P1 + (P1 − P0) / 2 from the line's points.
  void RenderCircle();
  /// Arrow world rotation := atan2(A) in degrees − 90, so its up axis points along A.
  void StrelicaRotation();

  /// v scaled down to length `maxLength` when longer, else v.
  static platform::Vec2 ClampMagnitude(platform::Vec2 v, float maxLength);
};

}  // namespace game
