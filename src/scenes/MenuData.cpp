/*
 * Loads the menu's settings once and keeps them alive, as registered figure templates hold
 * references into them.
 */
#include "scenes/MenuData.h"

#include "scenes/SurvivalData.h"

namespace game::menu_data {

const Menu& MenuData() {
  static const Menu data = content::Load<Menu>("menu.json", survival_data::PaletteContext());
  return data;
}

}  // namespace game::menu_data
