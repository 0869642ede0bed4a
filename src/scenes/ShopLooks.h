#pragma once
// The spiders of the shop's panels, drawn as vector figures on the canvas.
#include "platform/core/GameObject.h"

namespace game::shop_looks {

/// Builds under `graph` the parts of skin `skin` in chroma `chroma` (one child per part, each
/// with its own VectorFigure and material colour, all at the graph's origin), `scale` canvas
/// pixels per unit of the drawing.
void AddShopSpider(platform::GameObject* graph, int skin, int chroma, float scale);

}  // namespace game::shop_looks
