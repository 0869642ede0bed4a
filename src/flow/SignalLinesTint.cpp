/*
 * Spreads one colour over the images; alpha 0.8 with weight 0.5 gives 0.4.
 */
#include "flow/SignalLinesTint.h"

namespace game {

void SignalLinesTint::SetColor(platform::Color c) {
  color = c;
  for (auto& [image, weight] : images)
    if (image) image->color = c.WithAlpha(c.a * weight);
}

}  // namespace game
