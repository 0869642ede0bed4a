// The look worn is always one the player owns and one that exists, whatever the record says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/WornLook.h"

namespace game {
namespace {

using Skins = std::vector<PlayerSkinsDataSaveable::Players>;
using Chromas = std::vector<PlayerChromasDataSaveable::PlayerChromas>;

// Three skins of three chromas: skins 0 and 2 owned, skin 1 locked (its chromas bought: they do
// not make it wearable); skin 0 owns chromas 0 and 1, skin 2 chromas 0 and 2.
Skins SavedSkins(int chroma0, int chroma1, int chroma2) { return {{true, chroma0}, {false, chroma1}, {true, chroma2}}; }
Chromas SavedChromas() {
  return {{{{true}, {true}, {false}}}, {{{true}, {true}, {true}}}, {{{true}, {false}, {true}}}};
}
const std::vector<int> kCounts = {3, 3, 3};

TEST(WornLook, AnOwnedSelectionIsWornAndAnythingElseFallsBackToAnOwnedLook) {
  struct Case {
    const char* what;
    int skin;
    Skins skins;
    WornLook worn;
    size_t warnings;
  };
  const Case cases[] = {
      {"owned skin and chroma", 2, SavedSkins(0, 0, 2), {2, 2}, 0},
      {"owned skin, its free chroma", 2, SavedSkins(0, 0, 0), {2, 0}, 0},
      {"locked chroma: the nearest owned below", 2, SavedSkins(0, 0, 1), {2, 0}, 1},
      {"locked skin: the nearest owned below, with its own chroma", 1, SavedSkins(1, 2, 2), {0, 1}, 1},
      {"locked skin and that skin's locked chroma", 1, SavedSkins(2, 2, 2), {0, 1}, 2},
      {"skin past the catalogue", 7, SavedSkins(0, 0, 2), {0, 0}, 1},
      {"negative skin", -1, SavedSkins(0, 0, 2), {0, 0}, 1},
      {"chroma past the skin's chromas", 2, SavedSkins(0, 0, 3), {2, 0}, 1},
      {"negative chroma", 0, SavedSkins(-4, 0, 0), {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    EXPECT_EQ(ChooseWornLook(c.skin, c.skins, SavedChromas(), kCounts, warnings), c.worn);
    EXPECT_EQ(warnings.size(), c.warnings);
  }
}

TEST(WornLook, SavedListsShorterThanTheCatalogueCountAsNotOwned) {
  // A damaged save: the lists stop after skin 0; skin 2 and its chroma 1 read as locked.
  std::vector<std::string> warnings;
  EXPECT_EQ(ChooseWornLook(2, {{true, 0}}, {{{{true}}}}, kCounts, warnings), (WornLook{0, 0}));
  EXPECT_EQ(warnings.size(), 1u);
  warnings.clear();
  EXPECT_EQ(ChooseWornLook(0, {{true, 1}}, {}, kCounts, warnings), (WornLook{0, 0}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not owned"), std::string::npos) << warnings[0];
  // No catalogue at all: the first look, nothing to warn about.
  warnings.clear();
  EXPECT_EQ(ChooseWornLook(3, {}, {}, {}, warnings), (WornLook{0, 0}));
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace game
