#pragma once
// The colours a chroma gives the parts of the spider that are not its drawing: the legs, the
// light it carries, the web's tip and the effects around it. Carried by the root of each
// "ChromaGraph_<skin>_<chroma>" template, read by PlayerManager when it dresses the spider.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class ChromaColors : public platform::Component {
 public:
  /// The legs' line colours, root to tip.
  platform::Color legStart = platform::Color::White();
  platform::Color legEnd = platform::Color::White();
  /// The legs' width, per the width they are built with.
  float legWidth = 1.0f;
  /// The point light's colour.
  platform::Color light = platform::Color::White();
  /// The web tip's spark (each of its shapes keeps its own alpha).
  platform::Color tip = platform::Color::White();
  /// The particles trailing the tip and shimmering around the body (their alpha kept).
  platform::Color trail = platform::Color::White();
};

}  // namespace game
