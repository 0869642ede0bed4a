#pragma once
// The game's colours, in one place: assets/palette.json. Vector neon on night: one colour for one
// meaning, and every kind of thing also has its own shape, so colour is never the only clue. The
// other data files name these colours ("night", "danger", ...).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Math.h"

namespace platform {
class ColorRemap;
}

namespace game::palette {

using platform::Color;

/// One colour of the colour-blind-safe palette: the palette colour `name` is shown as `to`.
struct SwapPair {
  std::string name;
  Color to;
};
template <class V>
void Fields(SwapPair& p, V& v) {
  v("name", p.name);
  v("to", p.to);
}

/// The colour-blind-safe palette: a remap of the finished frame (platform::ColorRemap) built from
/// these pairs; `reach` is how far each pulls the colours around it.
struct ColorBlind {
  float reach = 0.06f;
  std::vector<SwapPair> pairs;
};
template <class V>
void Fields(ColorBlind& c, V& v) {
  v("reach", c.reach);
  v("pairs", c.pairs);
}

/// assets/palette.json: {"colors": {"name": colour, ...}, "colorBlind": {...}}.
struct File {
  content::ColorNames colors;
  ColorBlind colorBlind;
};
template <class V>
void Fields(File& f, V& v) {
  v("colors", f.colors);
  v("colorBlind", f.colorBlind);
}

/// Every colour of assets/palette.json by name (read once, on first use).
const content::ColorNames& Colors();
/// The file's colour-blind-safe palette.
const ColorBlind& ColorBlindPalette();
/// Its remap, built once (from night, every pair's named colour to its `to`). Pairs naming no
/// colour of the palette are skipped with a warning.
const std::shared_ptr<const platform::ColorRemap>& ColorBlindRemap();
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
