#pragma once
// Where earned rubies go: the game-state holder registers itself here when it registers as the
// game manager, so that the achievements can pay without knowing the game-state record.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class RubyPurse : public platform::Component {
 public:
  /// The live purse (empty while no game manager is registered).
  static platform::Ref<RubyPurse> current;

  /// Add `amount` rubies (saturating).
  virtual void AddRubies(int amount) = 0;
};

}  // namespace game
