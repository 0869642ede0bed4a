#pragma once
// The price button inside a chroma panel: it buys the chroma of the panel it belongs to.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class ChromasSelecter;

class ChromaPriceBtn : public platform::Component {
 public:
  /// The scene's one ChromasSelecter, found on creation (panels are copied at run time).
  platform::Ref<ChromasSelecter> chromasSelecter;

  /// Creation hook: finds the shop.
  void Awake() override;
  /// Buys the chroma of the panel holding this button (its index among the list's panels),
  /// whatever panel a swipe is heading for.
  void ChromPriceBtnPressed();
  /// The index of the list panel holding this button, or -1 when it is on none.
  int PanelIndex() const;
};

}  // namespace game
