#pragma once
// Shows the game-state record's `rubinsCounter` (rubies) as a plain integer.
#include "state/CurrencyCounter.h"

namespace game {

class RubinsCounter : public CurrencyCounter {
 protected:
  int Amount() const override;
};

}  // namespace game
