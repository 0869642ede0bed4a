#pragma once
// A text that rises and fades in real time, then removes its object (the "+N" over a hoop).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/TextRenderer.h"

namespace game {

class FloatingText : public platform::Component {
 public:
  float rise = 0.0f;     // world units
  float seconds = 1.0f;  // real seconds

  /// First-frame hook: takes the start position and the TextRenderer's colour on this object.
  void Start() override;
  /// Per-frame hook (real time): rises by `rise` eased out over `seconds`, fades over the
  /// second half, then removes the object.
  void Update() override;

 private:
  platform::Vec2 from_;
  platform::Ref<platform::TextRenderer> text_;
  platform::Color base_ = platform::Color::White();
  float age_ = 0.0f;
};

}  // namespace game
