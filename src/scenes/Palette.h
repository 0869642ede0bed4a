#pragma once
// The game's colours, in one place: assets/palette.json. Vector neon on night: one colour for one
// meaning, and every kind of thing also has its own shape, so colour is never the only clue. The
// other data files name these colours ("night", "danger", ...).
#include <string_view>

#include "base/content/Content.h"
#include "platform/core/Math.h"

namespace game::palette {

using platform::Color;

/// assets/palette.json: {"colors": {"name": colour, ...}}.
struct File {
  content::ColorNames colors;
};
template <class V>
void Fields(File& f, V& v) {
  v("colors", f.colors);
}

/// Every colour of assets/palette.json by name (read once, on first use).
const content::ColorNames& Colors();
/// The colour `name` of the palette (white when the palette has none: the shipped-files test
/// checks that every name below is there).
const Color& Named(std::string_view name);

inline const Color& kNight = Named("night");              // background
inline const Color& kArenaFloor = Named("arenaFloor");    // inside the walls
inline const Color& kGridDot = Named("gridDot");          // faint floor grid
inline const Color& kSilk = Named("silk");                // spider and web
inline const Color& kSpark = Named("spark");              // web tip
inline const Color& kWallPlain = Named("wallPlain");      // plain walls
inline const Color& kWallReflect = Named("wallReflect");  // reflecting walls (chevrons)
inline const Color& kWallBounce = Named("wallBounce");    // bouncing walls (zig-zag)
inline const Color& kWallPowerUp = Named("wallPowerUp");  // power-up walls
inline const Color& kDanger = Named("danger");            // deadly walls, blades, lasers
inline const Color& kEnemy = Named("enemy");              // enemies (red-orange family)
inline const Color& kHoop = Named("hoop");                // hoops (gold rings)
inline const Color& kComboTarget = Named("comboTarget");  // combo target (cyan diamond)
inline const Color& kDiamond = Named("diamond");          // currency: diamonds
inline const Color& kRuby = Named("ruby");                // currency: rubies
inline const Color& kEye = Named("eye");                  // currency: eyes
inline const Color& kText = Named("text");
inline const Color& kTextDim = Named("textDim");
inline const Color& kPanel = Named("panel");
inline const Color& kButton = Named("button");

}  // namespace game::palette
