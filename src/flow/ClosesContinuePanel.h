#pragma once
// Put on the dead panel's card: when the card comes on (the dead panel fades in), a continue
// panel still up fades out, so the run's end leaves only the dead panel's controls usable,
// whichever way it came (decline, a skipped or failed advert).
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class ClosesContinuePanel : public platform::Component {
 public:
  /// The pause menu's machine, which also plays the continue panel's states.
  platform::Ref<platform::Animator> pauseMenu;
  /// Enable hook: while the continue panel is fading in or shown, it fades out.
  void OnEnable() override;
};

}  // namespace game
