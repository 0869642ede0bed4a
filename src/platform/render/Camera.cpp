#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace platform {

Vec2 Camera::ScreenToWorldPoint(Vec2 canvas) const {
  float halfH = orthographicSize;
  float halfW = orthographicSize * kAspect;
  Vec2 c = transform()->position();
  return {c.x + (canvas.x / Input::kCanvasWidth * 2.0f - 1.0f) * halfW,
          c.y - (canvas.y / Input::kCanvasHeight * 2.0f - 1.0f) * halfH};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  float halfH = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  float halfW = halfH * kAspect;
  Vec2 c = transform()->position();
  return {((world.x - c.x) / halfW + 1.0f) * 0.5f * Input::kCanvasWidth,
          (1.0f - (world.y - c.y) / halfH) * 0.5f * Input::kCanvasHeight};
}

Aabb Camera::ViewBounds() const {
  Aabb b;
  Vec2 c = transform()->position();
  b.Add({c.x - orthographicSize * kAspect, c.y - orthographicSize});
  b.Add({c.x + orthographicSize * kAspect, c.y + orthographicSize});
  return b;
}

Camera* Camera::FindWithTag(const std::string& tag) {
  for (GameObject* o : World::Current().FindAllWithTag(tag))
    if (auto* cam = o->GetComponent<Camera>()) return cam;
  return nullptr;
}

Camera* Camera::main() {
  if (Camera* c = FindWithTag("MainCamera")) return c;
  return World::Current().FindObjectOfType<Camera>();
}

}  // namespace platform
