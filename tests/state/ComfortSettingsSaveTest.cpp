// The comfort settings are saved after the record's own keys: a save from before them loads
// their defaults, a bad value keeps the default with a warning naming the file's key, and a
// changed setting comes back on the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/app/AppSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/GameSetup.h"
#include "state/GameManager.h"
#include "support/Files.h"

namespace {

using game::GameManager;
using Record = GameManager::GameManagerData;
using platform::Log;

// Each test gets its own scratch folder, and repeated Start calls within a test share it, so two
// calls in a row act like two launches of the game on one device.
struct ComfortSave : ::testing::Test {
  support::ScratchDir scratch{"silkloop-comfort-save"};
  std::string dir = (scratch.path() / "Saves").string();
  void SetUp() override {
    platform::AppSettings::Current().saveDir = dir;
    Log::ClearWarnings();
  }
  // The settings object is shared by the whole process, so a folder left set here would carry over
  // into later tests.
  void TearDown() override { platform::AppSettings::Current().saveDir.clear(); }

  // One start of the game with this GameManagerData.json (none: a first start); `change` runs on
  // the loaded record, then the game goes to the background (which saves).
  Record Start(const std::string& saved = "", const std::function<void(Record&)>& change = {}) {
    // With an empty text the folder is left as it is, so a second Start() reads what the previous
    // one saved instead of beginning afresh.
    if (!saved.empty()) {
      std::filesystem::create_directories(dir);
      support::WriteFile(dir + "/GameManagerData.json", saved);
    }
    platform::World world;
    platform::GameObject* obj = game::setup::BuildGameManager();
    world.Step(1 / 60.f);
    // A reference into the live component, so edits made by `change` are what the save sees. The
    // return copies the record before `world` is destroyed, so the caller's copy stays valid.
    Record& d = obj->GetComponent<GameManager>()->gameManagerData;
    if (change) change(d);
    world.NotifyPause(true);
    world.Step(1 / 60.f);
    return d;
  }
  bool Warned(const std::string& text) const {
    for (const auto& w : Log::Warnings())
      if (w.find(text) != std::string::npos) return true;
    return false;
  }
};

// Compares with a newly constructed Record instead of literal values, so a new default needs no
// edit here. A setting added to the record does need its own line.
void ExpectDefaults(const Record& d) {
  const Record defaults;
  EXPECT_EQ(d.soundVolume, defaults.soundVolume);
  EXPECT_EQ(d.soundMuted, defaults.soundMuted);
  EXPECT_EQ(d.screenShake, defaults.screenShake);
  EXPECT_EQ(d.reducedMotion, defaults.reducedMotion);
  EXPECT_EQ(d.leftHanded, defaults.leftHanded);
  EXPECT_EQ(d.colorBlindPalette, defaults.colorBlindPalette);
}

TEST_F(ComfortSave, ASaveFromBeforeTheSettingsLoadsTheirDefaultsAndKeepsItsOwnValues) {
  const Record d = Start(R"({"levelIndexUnlockedMax":4,"diamondsCounter":12,"postProcessing":false,)"
                         R"("isFirstTimePlaying":false,"numberOfDeaths":2})");
  EXPECT_EQ(d.levelIndexUnlockedMax, 4);
  EXPECT_EQ(d.diamondsCounter, 12);
  EXPECT_FALSE(d.postProcessing);
  ExpectDefaults(d);
  // The streamed front() is evaluated only when the expectation fails, so it never runs on an
  // empty list.
  EXPECT_TRUE(Log::Warnings().empty()) << Log::Warnings().front();
}

TEST_F(ComfortSave, EveryChangedSettingComesBackOnTheNextStart) {
  Start("", [](Record& d) {
    d.soundVolume = 0.35f;
    d.soundMuted = true;
    d.screenShake = false;
    d.reducedMotion = true;
    d.leftHanded = true;
    d.colorBlindPalette = true;
  });
  // Nothing is passed in, so these values can only come from the file saved by the first start.
  // The volume is compared with a float tolerance because it may be rounded on its way through the
  // file.
  const Record d = Start();
  EXPECT_FLOAT_EQ(d.soundVolume, 0.35f);
  EXPECT_TRUE(d.soundMuted);
  EXPECT_FALSE(d.screenShake);
  EXPECT_TRUE(d.reducedMotion);
  EXPECT_TRUE(d.leftHanded);
  EXPECT_TRUE(d.colorBlindPalette);
}

struct BadValue {
  const char* json;  // the settings' part of the saved object
  const char* key;   // the key the warning names
};

class ComfortSaveBadValue : public ComfortSave, public ::testing::WithParamInterface<BadValue> {};

TEST_P(ComfortSaveBadValue, KeepsTheDefaultAndNamesTheKey) {
  // The first case builds {"diamondsCounter":3,"soundVolume":"loud"}: a good key ahead of the bad
  // one, to show that one bad value doesn't discard the rest.
  const Record d = Start(std::string(R"({"diamondsCounter":3,)") + GetParam().json + "}");
  EXPECT_EQ(d.diamondsCounter, 3) << "the rest of the file still loads";
  ExpectDefaults(d);
  EXPECT_TRUE(Warned(std::string("GameManagerData.") + GetParam().key)) << GetParam().json;
}

// Covers wrong JSON types as well as numbers out of range: 2.5 and -0.1 lie on either side of the
// accepted volumes, and 1e300 fits a double but not a float. A 1 is not accepted as true.
INSTANTIATE_TEST_SUITE_P(Values, ComfortSaveBadValue,
                         ::testing::Values(BadValue{R"("soundVolume":"loud")", "soundVolume"},
                                           BadValue{R"("soundVolume":2.5)", "soundVolume"},
                                           BadValue{R"("soundVolume":-0.1)", "soundVolume"},
                                           BadValue{R"("soundVolume":1e300)", "soundVolume"},
                                           BadValue{R"("soundMuted":1)", "soundMuted"},
                                           BadValue{R"("screenShake":"off")", "screenShake"},
                                           BadValue{R"("reducedMotion":null)", "reducedMotion"},
                                           BadValue{R"("leftHanded":[true])", "leftHanded"},
                                           BadValue{R"("colorBlindPalette":{})", "colorBlindPalette"}));

}  // namespace
