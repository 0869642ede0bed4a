#pragma once
// The aim guide that draws the raw drag: a line from the press point to the pointer, with the
// arrow at the press point turned to the aim direction (press point minus pointer). It only
// draws.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace game {

class LineMouseMoving : public platform::Component {
 public:
  /// The guide line on this object: 2 points while shown, 0 when hidden.
  platform::Ref<platform::LineRenderer> lr;
  /// World point of the press.
  platform::Vec2 startMousePos;
  /// World point of the pointer now.
  platform::Vec2 endMousePos;
  /// Fixed camera (tagged "Camera_Static") that turns pointer pixels into world points.
  platform::Ref<platform::Camera> staticCam;
  /// The circle mark (object tagged "TrajectoryCircle"); kept at the origin.
  platform::Ref<platform::GameObject> trajectoryCircle;
  /// The arrow mark, set on the scene.
  platform::Ref<platform::GameObject> strelica;

  /// Creation hook: takes the line on this object and finds the fixed camera and the circle by
  /// their tags. References already set by the scene are kept.
  void Awake() override;
  /// Enable hook: ResetLine(), then 2 points and the circle at the origin.
  void OnEnable() override;
  /// Per-frame hook (any time scale): press, hold and release, in that order.
  void Update() override;
  /// Hide the guide: no points, circle at the origin, arrow switched off.
  void ResetLine();

 private:
  platform::Vec2 PointerWorldPoint() const;
};

}  // namespace game
