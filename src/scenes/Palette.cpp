#include "scenes/Palette.h"

namespace game::palette {

const content::ColorNames& Colors() {
  static const content::ColorNames colors = content::Load<File>("palette.json").colors;
  return colors;
}

const Color& Named(std::string_view name) {
  static const Color kMissing = Color::White();
  auto it = Colors().find(name);
  return it == Colors().end() ? kMissing : it->second;
}

}  // namespace game::palette
