#pragma once
// The aim guide that draws a short line through the spider along the aim direction, the arrow
// at its front end and the circle half the line's length beyond it. While the pointer is held
// it follows the drag (capped); in demonstration mode it draws from the stored points instead.
// It only draws: the shot itself is fired by the shooting component.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace game {

class TrajectoryLine_Moving : public platform::Component {
 public:
  /// Longest stretch of the line behind the spider (world units).
  static constexpr float kBackLength = 1.7f;
  /// Longest stretch of the line in front of the spider (world units).
  static constexpr float kFrontLength = 3.8f;
  /// The front stretch is this share of the drag before its cap.
  static constexpr float kFrontFactor = 0.75f;

  /// The guide line on this object: 2 points while shown, 0 when hidden.
  platform::Ref<platform::LineRenderer> lr;
  /// World point of the press.
  platform::Vec2 startMousePos;
  /// World point of the pointer now.
  platform::Vec2 endMousePos;
  /// Demonstration mode: draw every frame from the stored points, whatever the pointer does.
  /// Set by the tutorial's demonstration; a press that plays "TrajectoryLineExplainEnd" on
  /// this object's Animator ends it (see Update).
  bool isExplaining = false;
  /// The spider (object tagged "Spider"); while it is absent the guide does nothing at all.
  platform::Ref<platform::GameObject> player;
  /// Fixed camera (tagged "Camera_Static") that turns pointer pixels into world points.
  platform::Ref<platform::Camera> staticCam;
  /// The circle mark (object tagged "TrajectoryCircle").
  platform::Ref<platform::GameObject> trajectoryCircle;
  /// The arrow mark, set on the scene.
  platform::Ref<platform::GameObject> strelica;

  /// Creation hook: takes the line on this object and finds the spider, the fixed camera and
  /// the circle by their tags. References already set by the scene are kept.
  void Awake() override;
  /// Enable hook: ResetLine(), then 2 points and the circle at the origin.
  void OnEnable() override;
  /// Per-frame hook (any time scale): press, hold, release and demonstration, in that order,
  /// all in the same frame.
  void Update() override;

  /// Hide the guide: no points, circle at the origin, arrow switched off.
  void ResetLine();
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

 private:
  platform::Vec2 PointerWorldPoint() const;
};

}  // namespace game
