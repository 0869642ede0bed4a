#pragma once
// Progress that a component holds for a moment before it reaches the saved records (eyes on
// their way to the counter). The save asks every one of them to put it in the records right
// before it writes, so going to the background or quitting mid-show loses nothing.
#include "platform/core/Component.h"

namespace game {

class PendingProgress : public platform::Component {
 public:
  /// Called by the save right before it writes: add what is held to the records now (once:
  /// what was committed must not be added again later).
  virtual void CommitPendingProgress() = 0;
};

}  // namespace game
