#pragma once
// The skin screen's purchases: locked skins drawn as black silhouettes with a price button,
// owned ones in their own colours, and buying a skin with diamonds.
//
// Each skin's part colours are captured before they are blackened, so a skin bought later
// gets back its own colours (not those of skin 0). The silhouettes are drawn from the first
// frame on (the first-frame hook, before anything is drawn).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class PagedPanelList;
class VectorFigure;
}  // namespace platform

namespace game {

class DiamondsCounter;
class PlayerSelecter;
class PlayerSkinsData;

class PlayerBuy : public platform::Component {
 public:
  platform::Ref<platform::PagedPanelList> scrollRect;
  /// One price button per skin, in panel order; its first child holds the price label. Its
  /// length bounds every loop here.
  std::vector<platform::Ref<platform::GameObject>> playerPricesBtn;
  /// Prices. When empty before the first frame, the one beside the live GameManager is taken
  /// (the catalogue lives with the records, across scenes).
  platform::Ref<PlayerSkinsData> playerSkinsData;
  /// Its `players` are the skins' figures.
  platform::Ref<PlayerSelecter> playerSelecter;
  /// Refreshed after a purchase; its animation plays when one is refused.
  platform::Ref<DiamondsCounter> diamondsCounter;
  /// The colour skin 0's first part had before it was blackened.
  platform::Color defaultColor = platform::Color::White();

  /// First-frame hook: SetAllPlayersBlack(), then UpdatePlayerPrices().
  void Start() override;
  /// Captures every part's colour (once per part), then paints every part of every skin
  /// opaque black through its material colour "_Color".
  void SetAllPlayersBlack();
  /// Hides the price buttons of owned skins, writes every price, and gives the parts of owned
  /// skins back their captured colours.
  void UpdatePlayerPrices();
  /// The price button of skin `skin` was pressed: an owned skin (or an index out of range)
  /// changes nothing; too few diamonds refuse it (counter animation, "Error"); else the skin is
  /// owned, its price paid, and when it is the one shown it becomes the worn skin.
  void PriceBtnPressed(int skin);

 private:
  struct Part {
    platform::Ref<platform::VectorFigure> figure;
    platform::Color color;
  };
  /// The parts (figures under the body) of skin i.
  std::vector<platform::VectorFigure*> PartsOf(int skin) const;
  std::vector<Part> captured_;
};

}  // namespace game
