#pragma once
// An orthographic camera: looks at its object's position, `orthographicSize` world units from
// the centre to the top edge, with the canvas aspect (9:16 portrait). The object tagged
// "MainCamera" is the one rendered; the virtual cameras drive it (CameraSystem).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera : public Component {
 public:
  static constexpr float kAspect = 1080.0f / 1920.0f;  // width / height of the canvas

  /// Half the view height in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Hex(0x0B1020);

  /// Canvas pixel (1080 x 1920, origin top left, y down) to world point, through this camera.
  Vec2 ScreenToWorldPoint(Vec2 canvas) const;
  /// World point to canvas pixel.
  Vec2 WorldToScreenPoint(Vec2 world) const;
  /// View rectangle in world units.
  Aabb ViewBounds() const;

  /// The camera on the first active object with this tag (nullptr if none).
  static Camera* FindWithTag(const std::string& tag);
  /// The rendered camera: tagged "MainCamera", else the first active camera.
  static Camera* main();
};

}  // namespace platform
