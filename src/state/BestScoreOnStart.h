#pragma once
// Shows the best score as soon as the scene starts (the record may have been loaded from the
// save files after the labels were built).
#include "platform/core/Component.h"

namespace game {

class BestScoreOnStart : public platform::Component {
 public:
  /// First-frame hook: the BestScore label on the same object refreshes (none: nothing).
  void Start() override;
};

}  // namespace game
