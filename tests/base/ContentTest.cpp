// The data-file reader: defaults kept and `file:key` reported for every kind of fault, the value
// types a level or a skin list needs, and numbers that land on the same float as the code's literal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Log.h"

using platform::Color;
using platform::Log;
using platform::Vec2;
namespace content = game::content;

namespace fixture {

// `Plain` comes first and is the default of `Wall::kind`, so an enum field that was refused can be
// told from one that was read as bounce or reflect.
enum class Kind { Plain, Bounce, Reflect };
// The spelling a file must use for each value. The fault table below expects the warning for an
// unknown name to list these in this same order, so reordering the rows changes that text.
constexpr content::EnumName<Kind> kKindNames[] = {
    {"plain", Kind::Plain}, {"bounce", Kind::Bounce}, {"reflect", Kind::Reflect}};
// The argument is never read: its type alone picks this overload for `Kind`. The span only views
// the table, which is why the table has to be a constant that outlives the call.
std::span<const content::EnumName<Kind>> Names(Kind) { return kKindNames; }

struct Wall {
  Kind kind = Kind::Plain;
  std::vector<Vec2> points;
  float rotation = 0.0f;
  Color color = Color::White();
};
// Each call pairs a file key with the member it fills. The string is the key as the file must
// spell it, and a key that is not listed here is reported as unknown.
template <class V>
void Fields(Wall& w, V& v) {
  v("kind", w.kind);
  v("points", w.points);
  v("rotation", w.rotation);
  v("color", w.color);
}

// The initialisers are what a level holds when its text says nothing, and the tests compare
// against these very values. Changing `par` from 3 or `stars` from 1, 2, 3 means changing the
// expectations too.
struct Level {
  std::string name = "unnamed";
  int par = 3;
  bool dark = false;
  Vec2 start{0.5f, 0.5f};
  std::vector<Wall> walls;
  std::optional<Vec2> hoop;
  std::array<int, 3> stars{1, 2, 3};
  std::map<std::string, std::string> texts;
};
template <class V>
void Fields(Level& l, V& v) {
  v("name", l.name);
  v("par", l.par);
  v("dark", l.dark);
  v("start", l.start);
  v("walls", l.walls);
  v("hoop", l.hoop);
  v("stars", l.stars);
  v("texts", l.texts);
}

}  // namespace fixture

namespace {

// Names a colour string may use in place of hex digits. `ParseLevel` hands over only the address
// of this table.
const content::ColorNames kColors = {{"danger", Color::Hex(0xFF4D5E)}, {"night", Color::Hex(0x0B1020)}};

struct Parsed {
  fixture::Level level;
  std::vector<std::string> warnings;
};

// Parses into a fresh `Level` and returns it with the warnings of this text alone. The log is
// shared, so it is cleared before the parse, copied, and cleared again so that nothing leaks into
// the next call.
Parsed ParseLevel(const std::string& text) {
  Log::ClearWarnings();
  Parsed p;
  content::Parse(text, "levels/test.json", p.level, content::Context{&kColors});
  p.warnings = Log::Warnings();
  Log::ClearWarnings();
  return p;
}

TEST(ContentLoader, ReadsNestedRecordsListsPointsEnumsColoursAndMaps) {
  Parsed p = ParseLevel(R"({
    "name": "First", "par": 4, "dark": true, "start": [-1.5, 2],
    "walls": [
      {"kind": "bounce", "points": [[0, 0], [1.25, -2.2]], "rotation": 45, "color": "#FF4D5E"},
      {"kind": "reflect", "color": {"base": "danger", "mix": "night", "t": 0.35, "alpha": 0.5}},
      {"color": [0.25, 0.5, 1]}
    ],
    "hoop": [3, 4], "stars": [5, 6, 7], "texts": {"title": "Hello", "hint": "Drag"}
  })");
  EXPECT_TRUE(p.warnings.empty()) << p.warnings.front();
  const auto& l = p.level;
  EXPECT_EQ(l.name, "First");
  EXPECT_EQ(l.par, 4);
  EXPECT_TRUE(l.dark);
  EXPECT_EQ(l.start, Vec2(-1.5f, 2.0f));
  ASSERT_EQ(l.walls.size(), 3u);
  EXPECT_EQ(l.walls[0].kind, fixture::Kind::Bounce);
  EXPECT_EQ(l.walls[0].points, (std::vector<Vec2>{{0, 0}, {1.25f, -2.2f}}));
  EXPECT_EQ(l.walls[0].rotation, 45.0f);
  EXPECT_EQ(l.walls[0].color, Color::Hex(0xFF4D5E));
  EXPECT_EQ(l.walls[1].kind, fixture::Kind::Reflect);
  // The blend comes first and the alpha replaces the result's own: 0.35 of the way from danger to
  // night takes red from 255 towards 11, about 170, and then alpha becomes 0.5.
  EXPECT_EQ(l.walls[1].color, Color::Lerp(Color::Hex(0xFF4D5E), Color::Hex(0x0B1020), 0.35f).WithAlpha(0.5f));
  EXPECT_EQ(l.walls[2].kind, fixture::Kind::Plain);  // an entry's missing keys keep the defaults
  EXPECT_EQ(l.walls[2].color, Color(0.25f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(l.hoop, Vec2(3, 4));
  EXPECT_EQ(l.stars, (std::array<int, 3>{5, 6, 7}));
  // A map compares by sorted key, so "hint" stands first here although the file gives "title"
  // first.
  EXPECT_EQ(l.texts, (std::map<std::string, std::string>{{"hint", "Drag"}, {"title", "Hello"}}));
}

// Each fault names its place as file:key, keeps that field's default and leaves the rest read.
TEST(ContentLoader, EachFaultWarnsWithItsPlaceAndKeepsTheDefault) {
  struct Case {
    const char* body;  // inside {"par": 9, ...}
    const char* warning;
  };
  // Each row holds a single fault, since the loop expects exactly one warning. List positions in
  // the places count from zero: in `[{}, {"kind": "glass"}]` the bad entry is `walls[1]`.
  const Case cases[] = {
      {R"("parr": 4)", "levels/test.json:parr is not a known key"},
      {R"("name": 7)", "levels/test.json:name is not a string (it is 7)"},
      {R"("dark": "yes")", "levels/test.json:dark is not true or false"},
      {R"("start": [1])", "levels/test.json:start is not a point [x, y]"},
      {R"("stars": [1, 2])", "levels/test.json:stars is not the expected shape"},
      {R"("walls": {"kind": "plain"})", "levels/test.json:walls is not the expected shape"},
      {R"("walls": [{}, {"kind": "glass"}])",
       "levels/test.json:walls[1].kind is not one of \"plain\", \"bounce\", \"reflect\""},
      {R"("walls": [{}, {}, {"rotation": "45"}])", "levels/test.json:walls[2].rotation is not a number"},
      {R"("walls": [{"colour": "#FFFFFF"}])", "levels/test.json:walls[0].colour is not a known key"},
      {R"("walls": [{"points": [[0, 0], [1, "x"]]}])", "levels/test.json:walls[0].points[1] is not a point"},
      {R"("walls": [7])", "levels/test.json:walls[0] is not an object (it is 7); using a default entry"},
      {R"("walls": [{"color": "#FF4D5"}])", "levels/test.json:walls[0].color is not a colour"},
      {R"("walls": [{"color": "#GG4D5E"}])", "levels/test.json:walls[0].color is not a colour"},
      {R"("walls": [{"color": "crimson"}])", "levels/test.json:walls[0].color is not a colour"},
      {R"("walls": [{"color": [1, 0, 2]}])", "levels/test.json:walls[0].color is not a colour"},
      {R"("walls": [{"color": {"base": "danger", "tint": 0.5}}])", "levels/test.json:walls[0].color is not a colour"},
      {R"("texts": {"title": 1})", "levels/test.json:texts.title is not a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The first row becomes `{"par": 9, "parr": 4}`. As 9 differs from the default 3, it proves
    // that the good key beside the fault was still read.
    Parsed p = ParseLevel(std::string(R"({"par": 9, )") + c.body + "}");
    // Index 1 is in range whenever this message is built: the count is not one and the list is not
    // empty, so it holds at least two.
    ASSERT_EQ(p.warnings.size(), 1u) << (p.warnings.empty() ? "" : p.warnings[1]);
    EXPECT_NE(p.warnings[0].find("Content: " + std::string(c.warning)), std::string::npos) << p.warnings[0];
    EXPECT_EQ(p.level.par, 9);
    EXPECT_EQ(p.level.name, "unnamed");
    EXPECT_EQ(p.level.start, Vec2(0.5f, 0.5f));
    EXPECT_EQ(p.level.stars, (std::array<int, 3>{1, 2, 3}));
    // A faulty field leaves its entry in the list with defaults, so entries are checked one by
    // one. Rows that produce no walls pass through here without a check.
    for (const auto& w : p.level.walls) {
      EXPECT_EQ(w.kind, fixture::Kind::Plain);
      EXPECT_EQ(w.color, Color::White());
    }
  }
}

TEST(ContentLoader, ATextThatIsNotAnObjectOrAMissingFileGivesTheDefaults) {
  // A text cut off midway, a list at the top, and nothing at all. The first does contain `"par":
  // 4`, yet `par` must stay 3: a broken text is not half applied.
  for (const char* text : {"{\"par\": 4,", "[1, 2]", ""}) {
    SCOPED_TRACE(text);
    Parsed p = ParseLevel(text);
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_NE(p.warnings[0].find("Content: levels/test.json: is not"), std::string::npos) << p.warnings[0];
    EXPECT_EQ(p.level.par, 3);
  }
  // `Load` is called without `ParseLevel`, so the clearing has to be done by hand for the count of
  // one below to hold.
  Log::ClearWarnings();
  auto level = content::Load<fixture::Level>("levels/no-such-level.json");
  EXPECT_EQ(level.par, 3);
  ASSERT_EQ(Log::Warnings().size(), 1u);
  EXPECT_NE(Log::Warnings()[0].find("levels/no-such-level.json: is not a shipped data file"), std::string::npos);
  Log::ClearWarnings();
  EXPECT_FALSE(content::FileText("no-such-file.json"));
}

// A number is read straight to float: the file's "2.2" is the code's 2.2f, also where going
// through a double first would round twice and land one step off.
TEST(ContentLoader, NumbersGiveTheSameFloatAsTheLiteral) {
  // The last text lies just under the midpoint of two floats, 1.00000011920929 and
  // 1.00000023841858. Read straight to float it gives the lower one. As a double it becomes the
  // midpoint itself, and the tie then goes to the even neighbour, the upper one.
  const char* decimals[] = {"2.2", "0.1", "0.45", "1e-3", "3.4028234e38", "1.0000001788139343261718749"};
  for (const char* d : decimals) {
    SCOPED_TRACE(d);
    Parsed p = ParseLevel(std::string(R"({"walls": [{"rotation": )") + d + "}]}");
    ASSERT_TRUE(p.warnings.empty());
    EXPECT_EQ(p.level.walls[0].rotation, std::strtof(d, nullptr));
  }
  // Proves that the last sample can tell the two ways of reading apart; without this the loop
  // could pass for a reader that goes through a double.
  EXPECT_NE(static_cast<float>(std::strtod(decimals[5], nullptr)), std::strtof(decimals[5], nullptr));
}

TEST(ContentLoader, WholeNumbersMustBeWhole) {
  // "2.0" is refused for the way it is written, though its value is whole. 4294967296 is 2 to the
  // 32nd, which a 32-bit int cannot hold, and `true` does not count as 1.
  for (const char* v : {"2.0", "2.5", "4294967296", "true"}) {
    SCOPED_TRACE(v);
    Parsed p = ParseLevel(std::string(R"({"par": )") + v + "}");
    EXPECT_EQ(p.warnings.size(), 1u);
    EXPECT_EQ(p.level.par, 3);
  }
  EXPECT_EQ(ParseLevel(R"({"par": -2})").level.par, -2);
}

}  // namespace
