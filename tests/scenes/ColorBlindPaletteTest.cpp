// The shipped colour-blind palette: every pair names a colour of the palette, the remap shows
// each named colour as its replacement, and every colour it moves keeps at least 3:1 contrast
// against the night (the least for shapes that must be seen).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ColorRemap.h"
#include "scenes/Palette.h"

namespace {

namespace palette = game::palette;
using platform::Color;

float Luminance(Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

TEST(ShippedContent, TheColourBlindPairsNamePaletteColoursAndKeepTheirContrast) {
  const palette::ColorBlind& cb = palette::ColorBlindPalette();
  ASSERT_FALSE(cb.pairs.empty());
  EXPECT_GT(cb.reach, 0.0f);
  const platform::ColorRemap& remap = *palette::ColorBlindRemap();
  EXPECT_EQ(remap.pairs().size(), cb.pairs.size()) << "a pair names no palette colour";
  int moved = 0;
  for (const palette::SwapPair& p : cb.pairs) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(palette::Colors().count(p.name));
    const Color from = palette::Named(p.name);
    const Color shown = remap.Map(from);
    EXPECT_NEAR(shown.r, p.to.r, 0.02f);
    EXPECT_NEAR(shown.g, p.to.g, 0.02f);
    EXPECT_NEAR(shown.b, p.to.b, 0.02f);
    if (from == p.to) continue;  // a colour held in place (the floor, the buttons)
    EXPECT_GE((Luminance(p.to) + 0.05f) / (Luminance(palette::kNight) + 0.05f), 3.0f);
    ++moved;
  }
  EXPECT_GT(moved, 0);
  const Color night = remap.Map(palette::kNight);
  EXPECT_EQ(night, palette::kNight) << "the background stays";
}

}  // namespace
