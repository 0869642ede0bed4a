/*
 * Passes a press on a price button to the scene's ChromasSelecter, naming the panel by its place
 * in the list.
 */
#include "flow/ChromaPriceBtn.h"

#include "flow/ChromasSelecter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/PagedPanelList.h"

namespace game {

void ChromaPriceBtn::Awake() { chromasSelecter = world().FindObjectOfType<ChromasSelecter>(); }

int ChromaPriceBtn::PanelIndex() const {
  // Climbs until the parent carries the PagedPanelList; the object reached there is the panel
  // itself, so its sibling index is the panel index.
  for (const platform::Transform* t = &gameObject()->transform(); t && t->parent(); t = t->parent())
    if (t->parent()->gameObject()->GetComponent<platform::PagedPanelList>()) return t->GetSiblingIndex();
  return -1;
}

void ChromaPriceBtn::ChromPriceBtnPressed() {
  if (chromasSelecter && PanelIndex() >= 0) chromasSelecter->PriceBtnPressed(PanelIndex());
}

}  // namespace game
