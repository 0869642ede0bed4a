#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {

void Input::Push(PointerEvent e) {
  if (!IsFinite(e.canvas)) return;  // never let a NaN reach game code
  // Far outside the canvas is still a valid pointer; keep it bounded so conversions stay finite.
  e.canvas.x = std::clamp(e.canvas.x, -100000.0f, 100000.0f);
  e.canvas.y = std::clamp(e.canvas.y, -100000.0f, 100000.0f);
  queue_.push_back(e);
}

void Input::AddSource(PointerSource* s) { sources_.push_back(s); }
void Input::RemoveSource(PointerSource* s) { std::erase(sources_, s); }

void Input::Latch() {
  for (PointerSource* s : sources_) s->Poll(world_, queue_);
  pressed_ = released_ = false;
  frameEvents_.clear();
  for (const PointerEvent& e : queue_) {
    if (!IsFinite(e.canvas)) continue;
    position_ = e.canvas;
    switch (e.type) {
      case PointerEvent::Type::Down:
        if (held_) continue;
        pressed_ = held_ = true;
        break;
      case PointerEvent::Type::Up:
        if (!held_) continue;
        released_ = true;
        held_ = false;
        break;
      case PointerEvent::Type::Move:
        break;
    }
    frameEvents_.push_back(e);
  }
  queue_.clear();
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && World::Current().input().pressed_; }
bool Input::GetMouseButton(int button) { return button == 0 && World::Current().input().held_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && World::Current().input().released_; }
Vec2 Input::mousePosition() { return World::Current().input().position_; }

}  // namespace platform
