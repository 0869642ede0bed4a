// The real game, twice on one save folder: the first run changes the settings with taps on the
// menu's settings screen and quits; the second opens the survival run, whose dump shows every
// setting kept and applied, and whose picture is drawn in the other palette.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/Files.h"
#include "support/Taps.h"

namespace {

namespace fs = std::filesystem;

std::string Tap(int frame, int x, int y) { return support::TapLines(frame, x, y); }

TEST(SettingsRestart, TheSettingsChangedByTapsAreKeptAndAppliedAfterARestart) {
  support::ScratchDir scratch{"silkloop-settings-restart"};
  const fs::path& dir = scratch.path();
  const fs::path saves = dir / "saves";
  fs::create_directories(saves);
  support::WriteFile(saves / "GameManagerData.json", R"({"isFirstTimePlaying": false})");
  // SETTINGS, then Sound, Screen shake, Motion, Layout, Colours (canvas pixels), BACK.
  support::WriteFile(dir / "taps.txt", Tap(10, 705, 1565) + Tap(60, 540, 640) + Tap(80, 540, 920) +
                                           Tap(100, 540, 1060) + Tap(120, 540, 1200) + Tap(140, 540, 1340) +
                                           Tap(160, 540, 1760));
  const std::string bin =
      std::string("ALSOFT_DRIVERS=null '") + SILKLOOP_BINARY + "' --headless --save-dir '" + saves.string() + "' ";
  ASSERT_EQ(support::Shell(bin + "--frames 200 --input '" + (dir / "taps.txt").string() + "' --dump-state '" +
                           (dir / "menu.json").string() + "' >/dev/null 2>&1"),
            0);
  const auto menu = nlohmann::json::parse(support::ReadFile(dir / "menu.json"));
  EXPECT_TRUE(menu["visiblePanels"].dump().find("SettingsScreen") == std::string::npos) << "closed by BACK";

  for (const char* picture : {"plain", "swapped"}) {
    SCOPED_TRACE(picture);
    // The second run of each pair reads the settings the first one left; "plain" is the same
    // run on a fresh folder, for the picture.
    const bool swapped = std::string(picture) == "swapped";
    const fs::path folder = swapped ? saves : dir / "fresh";
    if (!swapped) {
      fs::create_directories(folder);
      support::WriteFile(folder / "GameManagerData.json", R"({"isFirstTimePlaying": false})");
    }
    const std::string run = std::string("ALSOFT_DRIVERS=null '") + SILKLOOP_BINARY + "' --headless --save-dir '" +
                            folder.string() + "' --scene SurvivalScene --frames 120 --seed 3 --dump-state '" +
                            (dir / (std::string(picture) + ".json")).string() + "' --screenshot '" +
                            (dir / (std::string(picture) + ".png")).string() + "' >/dev/null 2>&1";
    ASSERT_EQ(support::Shell(run), 0);
  }
  const auto dump = nlohmann::json::parse(support::ReadFile(dir / "swapped.json"));
  const auto& record = dump["gameManagerData"];
  EXPECT_EQ(record["soundMuted"], true);
  EXPECT_EQ(record["screenShake"], false);
  EXPECT_EQ(record["reducedMotion"], true);
  EXPECT_EQ(record["leftHanded"], true);
  EXPECT_EQ(record["colorBlindPalette"], true);
  EXPECT_EQ(record["postProcessing"], true) << "the one switch not tapped";
  EXPECT_EQ(dump["comfort"]["masterGain"], 0.0);
  EXPECT_EQ(dump["comfort"]["colorBlindRemap"], true);
  EXPECT_EQ(dump["comfort"]["mirroredLayout"], true);
  EXPECT_TRUE(dump["warnings"].empty()) << dump["warnings"].dump();
  const auto plain = nlohmann::json::parse(support::ReadFile(dir / "plain.json"));
  EXPECT_EQ(plain["comfort"]["colorBlindRemap"], false);
  EXPECT_EQ(plain["comfort"]["mirroredLayout"], false);
  EXPECT_NE(support::ReadFile(dir / "swapped.png"), support::ReadFile(dir / "plain.png")) << "another picture";
}

}  // namespace
