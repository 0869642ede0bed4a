/*
 * Loads the survival looks on the first call; later calls return the same object.
 */
#include "scenes/LooksData.h"

#include "scenes/SurvivalData.h"

namespace game::looks_data {

const Looks& LooksData() {
  static const Looks data = content::Load<Looks>("survival/looks.json", survival_data::PaletteContext());
  return data;
}

}  // namespace game::looks_data
