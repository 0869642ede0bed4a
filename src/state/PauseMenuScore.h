#pragma once
// The pause panel's score: shows the score as it is when the label becomes visible, and does
// not follow later changes until it is shown again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}

namespace game {

class PauseMenuScore : public platform::Component {
 public:
  /// The label written.
  platform::Ref<platform::Label> text;

  /// Enable hook: text := score (nothing without a game manager).
  void OnEnable() override;
};

}  // namespace game
