#pragma once
// An orthographic camera: looks at its object's position, `orthographicSize` world units from
// the centre to the top edge, with the canvas aspect (9:16 portrait). The object tagged
// "MainCamera" is the one rendered; the virtual cameras drive it (CameraSystem).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/VirtualCamera.h"

namespace platform {

class Camera : public Component {
 public:
  static constexpr float kAspect = 1080.0f / 1920.0f;  // width / height of the canvas

  /// Half the view height in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Black();

  /// Canvas pixel (1080 x 1920, origin top left, y down) to world point, through this camera.
  Vec2 ScreenToWorldPoint(Vec2 canvas) const;
  /// World point to canvas pixel.
  Vec2 WorldToScreenPoint(Vec2 world) const;
  /// View rectangle in world units.
  Aabb ViewBounds() const;

  /// This camera's view (its object's world position and `orthographicSize`).
  CameraState View() const;

  /// Canvas pixel to world point through a given view (pure).
  static Vec2 ScreenToWorld(const CameraState& view, Vec2 canvas);
  /// World point to canvas pixel through a given view (pure; a size near 0 is taken as 1e-6).
  static Vec2 WorldToScreen(const CameraState& view, Vec2 world);
  /// The view of the named camera: the first active object with tag `tag` that holds a Camera
  /// (its view) or else a VirtualCamera (its current State(), whether live or not). False when
  /// there is none.
  static bool FindView(const std::string& tag, CameraState* out);
  /// Canvas pixel to world point through the named camera (see FindView). When there is none,
  /// `*found` (if given) turns false, a warning is logged once per tag, and the point goes
  /// through the default view (centre 0,0, size 5).
  static Vec2 ScreenToWorld(const std::string& tag, Vec2 canvas, bool* found = nullptr);
  /// World point to canvas pixel through the named camera, under the same rules.
  static Vec2 WorldToScreen(const std::string& tag, Vec2 world, bool* found = nullptr);

  /// The camera on the first active object with this tag (nullptr if none).
  static Camera* FindWithTag(const std::string& tag);
  /// The rendered camera: tagged "MainCamera", else the first active camera.
  static Camera* main();
};

}  // namespace platform
