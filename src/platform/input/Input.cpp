#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {
namespace {

// False for a position that is not a number (never let a NaN reach game code). Far outside the
// canvas is still a valid pointer; it is kept bounded so that conversions stay finite.
bool Bound(PointerEvent& e) {
  if (!IsFinite(e.canvas)) return false;
  e.canvas.x = std::clamp(e.canvas.x, -Input::kMaxReach, Input::kMaxReach);
  e.canvas.y = std::clamp(e.canvas.y, -Input::kMaxReach, Input::kMaxReach);
  return true;
}

}  // namespace

void Input::Push(PointerEvent e) {
  if (Bound(e)) queue_.push_back(e);
}

std::optional<KeyPress> KeyPress::FromName(const std::string& name) {
  if (name == "escape") return KeyPress{Key::Escape, false};
  if (name == "back") return KeyPress{Key::Back, false};
  if (name == "f11") return KeyPress{Key::F11, false};
  if (name == "return") return KeyPress{Key::Return, false};
  if (name == "alt+return") return KeyPress{Key::Return, true};
  return std::nullopt;
}

bool Input::backPressedThisFrame() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyPress& k) { return k.IsBack(); });
}

void Input::AddSource(PointerSource* s) { sources_.push_back(s); }
void Input::RemoveSource(PointerSource* s) { std::erase(sources_, s); }

void Input::Latch() {
  for (PointerSource* s : sources_) s->Poll(world_, queue_);
  // A claim lasts as long as its press: a pointer that was up at the end of the last frame
  // starts this one unclaimed.
  if (!held_) claimed_ = false;
  pressed_ = released_ = false;
  frameEvents_.clear();
  keys_.swap(keyQueue_);
  keyQueue_.clear();
  // Sources append to the queue directly: their events are bounded here like pushed ones.
  for (PointerEvent e : queue_) {
    if (!Bound(e)) continue;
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

bool Input::PlayOwnsPress() {
  if (claimed_) return false;
  if (gate_ && !gate_()) {
    if (pressed_ || held_ || released_) claimed_ = true;
    return false;
  }
  return true;
}

bool Input::playPressed() { return pressed_ && PlayOwnsPress(); }
bool Input::playHeld() { return held_ && PlayOwnsPress(); }
bool Input::playReleased() { return released_ && PlayOwnsPress(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && World::Current().input().playPressed(); }
bool Input::GetMouseButton(int button) { return button == 0 && World::Current().input().playHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && World::Current().input().playReleased(); }
Vec2 Input::mousePosition() { return World::Current().input().position_; }

}  // namespace platform
