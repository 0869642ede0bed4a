#pragma once
// A plain marker on wall pieces.
#include "platform/core/Component.h"

namespace game {

class WallScript : public platform::Component {
 public:
  /// Kept for the layouts; nothing reads or writes it.
  bool isPlayerOn = false;
};

}  // namespace game
