#pragma once
// Escape and Back press the first usable control of a list (the top layer's first), as a
// finger would tap it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}  // namespace platform

namespace game {

class BackKeyButtons : public platform::Component {
 public:
  /// In order of precedence: the first interactable one is clicked.
  std::vector<platform::Ref<platform::Button>> buttons;
  /// Per-frame hook: on a back key this frame, clicks the first usable button.
  void Update() override;
};

}  // namespace game
