#pragma once
// Shows the game-state record's `diamondsCounter` (diamonds) as a plain integer.
#include "state/CurrencyCounter.h"

namespace game {

class DiamondsCounter : public CurrencyCounter {
 protected:
  int Amount() const override;
};

}  // namespace game
