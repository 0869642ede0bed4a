// The colour remap of the finished frame: each pair's colour becomes its replacement, fainter
// forms of it (edges and fades over the background) move in proportion, and colours that are
// not near any pair stay exactly as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/ColorRemap.h"

namespace {

using platform::Color;
using platform::ColorRemap;

const Color kNight{0.04f, 0.06f, 0.12f, 1.0f};
const Color kGreen{0.24f, 0.86f, 0.59f, 1.0f};
const Color kBlue{0.18f, 0.55f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.30f, 0.37f, 1.0f};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

void ExpectNear(Color got, Color want, float tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST(ColorRemap, APairsColourAndItsFadesOverTheBackgroundMoveTheRestStays) {
  const ColorRemap remap({{kGreen, kBlue}, {kRed, kRed}}, kNight);
  ExpectNear(remap.Map(kGreen), kBlue, 1e-4f, "the pair's own colour");
  // Half of the green over the night (an edge, a fade) becomes half of the blue over it.
  ExpectNear(remap.Map(Mix(kNight, kGreen, 0.5f)), Mix(kNight, kBlue, 0.5f), 1e-3f, "a fade of it");
  // A pair that keeps its colour, the background, white and a colour far from every pair
  // stay exactly as they are.
  for (Color c : {kRed, kNight, Color{1, 1, 1, 1}, Color{0.9f, 0.9f, 0.2f, 1.0f}}) {
    Color got = remap.Map(c);
    EXPECT_EQ(got.r, c.r);
    EXPECT_EQ(got.g, c.g);
    EXPECT_EQ(got.b, c.b);
  }
}

TEST(ColorRemap, TheFrameTableMatchesTheExactRemapAndLeavesOtherPixelsAndAlphaAlone) {
  const ColorRemap remap({{kGreen, kBlue}}, kNight);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
  const std::vector<Color> colours{kGreen, Mix(kNight, kGreen, 0.3f), kNight, kRed, {1, 1, 1, 1}};
  // Two rows with a gap between them (pitch wider than the row).
  const int width = static_cast<int>(colours.size()), pitch = width * 4 + 8;
  std::vector<uint8_t> frame(static_cast<size_t>(pitch) * 2, 7);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &frame[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * 4];
      p[0] = byte(colours[x].r), p[1] = byte(colours[x].g), p[2] = byte(colours[x].b), p[3] = 200;
    }
  const std::vector<uint8_t> before = frame;
  remap.Apply(frame.data(), width, 2, pitch);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &frame[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * 4];
      const uint8_t* q = &before[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * 4];
      const Color c = remap.Map({q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1.0f});
      const float want[3] = {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f};
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], want[k], 4.0f) << "pixel " << x << " channel " << k;
      EXPECT_EQ(p[3], 200) << "alpha";
    }
  // Untouched colours keep their exact bytes; the padding between rows is not written.
  for (int x : {2, 3, 4})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(frame[static_cast<size_t>(x * 4 + c)], before[static_cast<size_t>(x * 4 + c)]);
  EXPECT_EQ(frame[static_cast<size_t>(width * 4)], 7);
}

}  // namespace
