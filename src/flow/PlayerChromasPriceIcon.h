#pragma once
// The currency icon beside a chroma's price: a diamond or a ruby, drawn as a vector figure.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ShapeRenderer.h"

namespace platform {
class VectorFigure;
}  // namespace platform

namespace game {

class PlayerChromasPriceIcon : public platform::Component {
 public:
  /// Element 0 the diamond's shapes, element 1 the ruby's.
  std::array<std::vector<platform::VectorShape>, 2> sprites;
  /// The figure that shows one of them.
  platform::Ref<platform::VectorFigure> img;

  /// Shows the ruby when `isRuby`, else the diamond.
  void UpdateIcon(bool isRuby);
};

}  // namespace game
