#pragma once
// The reset control of a running level.
#include "platform/core/Component.h"

namespace game {

class ResetLevelBtn : public platform::Component {
 public:
  /// Start the level run's ResetSelectedLevel routine on this control's object (it stops if the
  /// control is switched off while it waits).
  void ResetLevel();
};

}  // namespace game
