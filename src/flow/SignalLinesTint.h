#pragma once
// One colour for many images: the signal mask's dashes take the colour the mask's tweens give,
// each scaled by its own alpha weight (the outer ring is fainter).
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Tintable.h"
#include "platform/ui/Image.h"

namespace game {

class SignalLinesTint : public platform::Component, public platform::Tintable {
 public:
  /// Each image with its alpha weight.
  std::vector<std::pair<platform::Ref<platform::Image>, float>> images;
  platform::Color color = platform::Color::Clear();

  platform::Color GetColor() const override { return color; }
  /// Every image := `c` with its alpha times the image's weight.
  void SetColor(platform::Color c) override;
};

}  // namespace game
