/*
 * Reads palette.json once and serves every colour lookup from that single copy, which the header's
 * named colours and the colour-blind remap share.
 */
#include "scenes/Palette.h"

#include "platform/core/Log.h"
#include "platform/render/ColorRemap.h"

namespace game::palette {
namespace {

// A function-local static loads on the first call, so the header's global references can be
// initialised from any source file in any order.
const File& Data() {
  static const File file = content::Load<File>("palette.json");
  return file;
}

}  // namespace

const content::ColorNames& Colors() { return Data().colors; }

const ColorBlind& ColorBlindPalette() { return Data().colorBlind; }

const std::shared_ptr<const platform::ColorRemap>& ColorBlindRemap() {
  static const std::shared_ptr<const platform::ColorRemap> remap = [] {
    std::vector<platform::ColorRemap::Pair> pairs;
    for (const SwapPair& p : ColorBlindPalette().pairs) {
      auto it = Colors().find(p.name);
      if (it == Colors().end()) {
        platform::Log::Warning("Content: palette.json:colorBlind.pairs names no colour \"" + p.name + "\"");
        continue;
      }
      pairs.push_back({it->second, p.to});
    }
    return std::make_shared<const platform::ColorRemap>(std::move(pairs), Named("night"), ColorBlindPalette().reach);
  }();
  return remap;
}

// Callers keep the returned reference, so the fallback is a static as well, never a temporary.
const Color& Named(std::string_view name) {
  static const Color kMissing = Color::White();
  auto it = Colors().find(name);
  return it == Colors().end() ? kMissing : it->second;
}

}  // namespace game::palette
