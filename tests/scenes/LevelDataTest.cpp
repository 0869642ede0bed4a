// The level files: every shipped level reads without a warning and has its start, its enemies
// and its pars; a bad file is mended field by field, each fault named by file and field.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "scenes/LevelData.h"

namespace {

using namespace game::level_data;

TEST(LevelData, ShippedLevelsReadCleanly) {
  platform::Log::ClearWarnings();
  for (int i = 0; i < kLevelCount; ++i) {
    const Level& l = Get(i);
    EXPECT_FALSE(l.name.empty()) << FileName(i);
    EXPECT_FALSE(l.enemies.empty()) << FileName(i);
  }
  // Each warning becomes a failure of its own, so one run lists every fault in the shipped files.
  for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << w;
}

TEST(LevelData, ABadFileIsMendedAndEveryFaultNamesItsField) {
  platform::Log::ClearWarnings();
  Level l = ParseLevel(R"({
    "name": 5, "start": [9, -9], "colour": "red",
    "walls": [{"kind": "Wall_Sticky", "from": [0, 0], "to": [1, 0]}, {"from": [1, 1], "to": [1, 1.01]}, 3],
    "spinners": [{"at": [0, 0], "length": 50}],
    "enemies": [{"kind": "EnemyScript", "at": [0, 0], "speed": -2, "detector": "big"}]
  })",
                       "levels/test.json");
  // A value of the wrong type leaves the field at its default, here an empty name, and parsing
  // goes on with the next field.
  EXPECT_EQ(l.name, "");
  // Out of range values are clamped to the nearest bound: 9 becomes kHalfWidth and -9 becomes
  // -kHalfHeight.
  EXPECT_FLOAT_EQ(l.start.x, kHalfWidth);
  EXPECT_FLOAT_EQ(l.start.y, -kHalfHeight);
  // Of three entries one survives. The first has an unknown kind and falls back to Wall, the
  // second is only 0.01 long, and the third is a number, not an object.
  ASSERT_EQ(l.walls.size(), 1u) << "the too short walls are dropped";
  EXPECT_EQ(l.walls[0].kind, WallKind::Wall);
  // The length of 50 is cut to 4, the negative speed is raised to 0, and the detector given as
  // text ends as 0.
  EXPECT_FLOAT_EQ(l.spinners[0].length, 4.0f);
  EXPECT_FLOAT_EQ(l.enemies[0].speed, 0.0f);
  EXPECT_FLOAT_EQ(l.enemies[0].detector, 0.0f);
  const char* fields[] = {"levels/test.json:name",
                          "levels/test.json:start",
                          "levels/test.json:colour",
                          "levels/test.json:walls[0].kind",
                          "levels/test.json:walls[1].to",
                          "levels/test.json:walls[2]",
                          "levels/test.json:spinners[0].length",
                          "levels/test.json:enemies[0].speed",
                          "levels/test.json:enemies[0].detector"};
  for (const char* f : fields) {
    bool named = false;
    // The added space ends the field name, so "walls[2]" is not found inside a longer name such as
    // "walls[2].kind".
    for (const std::string& w : platform::Log::Warnings())
      named = named || w.find(std::string(f) + " ") != std::string::npos;
    EXPECT_TRUE(named) << "no warning names " << f;
  }
}

TEST(LevelData, TextThatIsNotALevelGivesAnEmptyOne) {
  // In turn: no text, an array, an object cut short, null, and an object whose enemies are not a
  // list.
  for (const char* text : {"", "[1, 2]", "{", "null", "{\"enemies\": {}}"}) {
    Level l = ParseLevel(text, "levels/bad.json");
    EXPECT_TRUE(l.enemies.empty()) << text;
  }
}

}  // namespace
