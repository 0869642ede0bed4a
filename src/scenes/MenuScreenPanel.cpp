/*
 * Stacks one modal screen in drawing order: backdrop, optional card, labels, then buttons. The
 * caller gets it switched off and decides when it shows.
 */
#include "scenes/MenuScreenPanel.h"

#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"

namespace game {

using namespace platform;

GameObject* BuildMenuScreenPanel(Transform* canvasRoot, const std::string& name, const ui_layout::PanelLayout& layout) {
  const ui_layout::Ui& data = ui_layout::UiData();
  const Vec2 screen{Ui::kCanvasWidth, Ui::kCanvasHeight};
  PanelGroup* group = Ui::MakePanel(canvasRoot->gameObject(), name, screen * 0.5f, screen);
  GameObject* panel = group->gameObject();
  // Being smaller on one axis is enough: a layout as wide as the canvas but shorter still gets a
  // card, with the dim colour behind it instead of the full-screen backdrop colour.
  const bool card = layout.size.x < screen.x || layout.size.y < screen.y;
  Image* back = Ui::MakeImage(panel, "Backdrop", {0, 0}, screen, card ? data.panels.dim : data.screens.backdrop,
                              ImageShape::Rect);
  back->raycastTarget = true;
  if (card) {
    Image* face = Ui::MakeImage(panel, "Card", {0, 0}, layout.size, data.panels.card.WithAlpha(1.0f),
                                ImageShape::RoundedRect, data.panels.cardCorner);
    face->outlineColor = data.panels.cardOutline;
    face->outlineWidth = data.panels.cardOutlineWidth;
  }
  ui_layout::MakeLabels(panel, layout);
  for (const ui_layout::ButtonLayout& b : layout.buttons) ui_layout::MakeButton(panel, b);
  // Switched off only once all the children are in place.
  panel->SetActive(false);
  return panel;
}

}  // namespace game
