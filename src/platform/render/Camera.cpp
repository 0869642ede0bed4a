/*
 * Converts points between canvas pixels and world units, and finds the camera to convert through.
 * The conversions work on a plain CameraState, so a real camera, a virtual camera and the default
 * view share the same arithmetic. The tag overloads get that state from FindView and fall back to
 * the default view.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace platform {

CameraState Camera::View() const { return {transform()->position(), orthographicSize}; }

Vec2 Camera::ScreenToWorld(const CameraState& view, Vec2 canvas) {
  // A non-finite size becomes 0, which maps every pixel to the view's centre.
  float halfH = std::isfinite(view.orthographicSize) ? view.orthographicSize : 0.0f;
  float halfW = halfH * kAspect;
  Vec2 c = view.position;
  // Pixels are scaled to -1..1, with y flipped because canvas y runs down. With centre 0,0 and
  // size 5, pixel (1080, 0) gives (2.8125, 5), the top right corner.
  return {c.x + (canvas.x / Input::kCanvasWidth * 2.0f - 1.0f) * halfW,
          c.y - (canvas.y / Input::kCanvasHeight * 2.0f - 1.0f) * halfH};
}

Vec2 Camera::WorldToScreen(const CameraState& view, Vec2 world) {
  // The floor keeps the divisions below from dividing by zero; negative and non-finite sizes take
  // it too.
  float halfH = std::isfinite(view.orthographicSize) && view.orthographicSize > 1e-6f ? view.orthographicSize : 1e-6f;
  float halfW = halfH * kAspect;
  Vec2 c = view.position;
  return {((world.x - c.x) / halfW + 1.0f) * 0.5f * Input::kCanvasWidth,
          (1.0f - (world.y - c.y) / halfH) * 0.5f * Input::kCanvasHeight};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 canvas) const { return ScreenToWorld(View(), canvas); }
Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreen(View(), world); }

bool Camera::FindView(const std::string& tag, CameraState* out) {
  World* world = World::CurrentOrNull();
  if (!world) return false;
  // A tagged object with neither kind of camera is passed over and the search goes on. On failure
  // `*out` is left untouched.
  for (GameObject* o : world->FindAllWithTag(tag)) {
    if (auto* cam = o->GetComponent<Camera>()) {
      if (out) *out = cam->View();
      return true;
    }
    if (auto* vcam = o->GetComponent<VirtualCamera>()) {
      if (out) *out = vcam->State();
      return true;
    }
  }
  return false;
}

namespace {
CameraState NamedViewOrDefault(const std::string& tag, bool* found) {
  CameraState view;
  bool ok = Camera::FindView(tag, &view);
  if (found) *found = ok;
  if (!ok) {
    // Static, so a conversion repeated every frame logs a missing tag once per run, not once per
    // call.
    static std::set<std::string> warned;
    if (warned.insert(tag).second)
      Log::Warning("No camera tagged \"" + tag + "\": converting through the default view");
    view = CameraState{};
  }
  return view;
}
}  // namespace

Vec2 Camera::ScreenToWorld(const std::string& tag, Vec2 canvas, bool* found) {
  return ScreenToWorld(NamedViewOrDefault(tag, found), canvas);
}

Vec2 Camera::WorldToScreen(const std::string& tag, Vec2 world, bool* found) {
  return WorldToScreen(NamedViewOrDefault(tag, found), world);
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
  // Also reached when objects tagged "MainCamera" exist but none holds a Camera.
  return World::Current().FindObjectOfType<Camera>();
}

}  // namespace platform
