/*
 * Assigns one of two stored shape sets to the icon's figure.
 */
#include "flow/PlayerChromasPriceIcon.h"

#include "platform/ui/VectorFigure.h"

namespace game {

void PlayerChromasPriceIcon::UpdateIcon(bool isRuby) {
  if (img) img->shapes = sprites[isRuby ? 1 : 0];
}

}  // namespace game
