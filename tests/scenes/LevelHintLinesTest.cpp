// A level's hint on the selector: kept whole when short, else broken once at the space nearest
// its middle, never into more than two lines or at a place that is not a space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/LevelSceneData.h"

namespace {

using game::level_scene_data::HintLines;
using Lines = std::vector<std::string>;

TEST(LevelHintLines, ShortHintsStayWholeLongOnesBreakAtTheMiddleSpace) {
  const struct {
    std::string hint;
    int chars;
    Lines lines;
  } cases[] = {
      {"", 10, {}},
      {"Work the corners", 16, {"Work the corners"}},
      {"Work the corners", 15, {"Work the", "corners"}},
      {"Shots stop at the first wall in their way", 30, {"Shots stop at the", "first wall in their way"}},
      {"Unbreakable_word_over_the_limit", 10, {"Unbreakable_word_over_the_limit"}},
      {"a bcdefghijklmnop", 5, {"a", "bcdefghijklmnop"}},
  };
  for (const auto& c : cases) EXPECT_EQ(HintLines(c.hint, c.chars), c.lines) << c.hint;
}

}  // namespace
