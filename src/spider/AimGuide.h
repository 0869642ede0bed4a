#pragma once
// What the two aim guides share: the guide line on their object, the press and pointer points
// seen through the fixed camera, the circle and arrow marks, and how they hide.
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace game {

/// A drag shorter than this (canvas pixels, between press and pointer) is a tap, not an aim:
/// its release fires nothing and the guide does not show. The survival scene sets its own
/// value from its data (aimDeadZone in assets/survival/spider.json); this is the fallback.
inline constexpr float kAimDeadZonePixels = 36.0f;

/// True when the pointer has moved at least `deadZone` canvas pixels from `pressCanvas`.
inline bool BeyondDeadZone(platform::Vec2 pressCanvas, float deadZone) {
  return (platform::Input::mousePosition() - pressCanvas).SqrLength() >= deadZone * deadZone;
}

/// The pointer's world point through the fixed camera (the one tagged "Camera_Static" when
/// `staticCam` is not set; without any, the default view, warned once).
inline platform::Vec2 PointerWorldPoint(const platform::Ref<platform::Camera>& staticCam) {
  platform::Vec2 canvas = platform::Input::mousePosition();
  if (staticCam) return staticCam->ScreenToWorldPoint(canvas);
  return platform::Camera::ScreenToWorld("Camera_Static", canvas);
}

class AimGuide : public platform::Component {
 public:
  /// The guide line on this object: 2 points while shown, 0 when hidden.
  platform::Ref<platform::LineRenderer> lr;
  /// World point of the press.
  platform::Vec2 startMousePos;
  /// World point of the pointer now.
  platform::Vec2 endMousePos;
  /// Fixed camera (tagged "Camera_Static") that turns pointer pixels into world points.
  platform::Ref<platform::Camera> staticCam;
  /// The circle mark (object tagged "TrajectoryCircle").
  platform::Ref<platform::GameObject> trajectoryCircle;
  /// The arrow mark, set on the scene.
  platform::Ref<platform::GameObject> strelica;

  /// Creation hook: takes the line on this object and finds the fixed camera and the circle by
  /// their tags. References already set by the scene are kept.
  void Awake() override {
    if (!lr) lr = GetComponent<platform::LineRenderer>();
    if (!staticCam) staticCam = platform::Camera::FindWithTag("Camera_Static");
    if (!trajectoryCircle) trajectoryCircle = platform::GameObject::FindWithTag("TrajectoryCircle");
  }
  /// Enable hook: ResetLine(), then 2 points and the circle at the origin.
  void OnEnable() override {
    ResetLine();
    if (lr) lr->SetPositionCount(2);
    if (trajectoryCircle) trajectoryCircle->transform().SetPosition({0, 0});
  }
  /// Hide the guide: no points, circle at the origin, arrow switched off.
  void ResetLine() {
    if (lr) lr->SetPositionCount(0);
    if (trajectoryCircle) trajectoryCircle->transform().SetPosition({0, 0});
    if (strelica) strelica->SetActive(false);
  }

 protected:
  platform::Vec2 PointerWorldPoint() const { return game::PointerWorldPoint(staticCam); }
};

}  // namespace game
