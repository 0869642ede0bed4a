#pragma once
// The chromas catalogue: per skin, the colour variants on sale (never saved). Entry i belongs to
// skin i, its chroma j to PlayerChromasDataSaveable::playerChromas[i].playerChromasUIProperties[j].
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class PlayerChromasData : public platform::Component {
 public:
  class PlayerChromasUIProperties {
   public:
    /// Name of the template that draws this chroma's shop item.
    std::string chromaUI;
    /// Priced in rubies rather than diamonds.
    bool isRuby = false;
    int price = 0;
  };

  class PlayerChromas {
   public:
    /// One per chroma of the skin, in chroma order.
    std::vector<PlayerChromasUIProperties> playerChromasUIProperties;
    /// Names of the templates that draw the spider in each chroma, in chroma order.
    std::vector<std::string> chromasGraphs;
  };

  /// One per skin, in skin order.
  std::vector<PlayerChromas> playerChromas;
};

}  // namespace game
