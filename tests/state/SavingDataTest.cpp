/*
 * Runs whole game sessions against a scratch save folder and checks what reaches the disk and what
 * the next start makes of it. A session builds the manager object and steps one frame, which loads
 * the files or writes the first ones; changes to the live records are then written on pause or
 * quit. The tests chain sessions over the same folder, or plant files by hand before one starts,
 * to cover missing, damaged and out-of-range data. Save folder, rename hook and warnings are
 * shared by the whole process, so the fixture sets or clears them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "meta/AchievementsManager.h"
#include "platform/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameSetup.h"
#include "scenes/SaveSetup.h"
#include "state/GameManager.h"
#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsDataSaveable.h"
#include "state/RecordJson.h"
#include "state/SavingData.h"
#include "state/StarSistem.h"
#include "state/StarSistemDataSaveable.h"
#include "support/Files.h"

using game::AchievementsManager;
using game::GameManager;
using game::SavingData;
using nlohmann::ordered_json;
using platform::GameObject;
using platform::Log;
using platform::World;
namespace fs = std::filesystem;

namespace {

// The order matters: Marks returns its flags in this same order, and the unreadable-file test uses
// one index for both lists.
const std::vector<std::string> kRoots = {"PlayerChromasData", "PlayerSkinsData",         "GameManagerData",
                                         "StarSistemData",    "AchievementsManagerData", "AchievementsValues"};

// One run of the game: a world with the manager object as the scenes build it.
struct Session {
  // Destroying a session without a pause or Shutdown saves nothing, which the tests use to stand
  // for a crash.
  World world;
  GameObject* obj = nullptr;
  Session() {
    obj = game::setup::BuildGameManager();
    game::setup::AddSavingData(obj);
    // A first start's files are on disk by the end of this frame, so a test can read them as soon
    // as the session is constructed.
    world.Step(1 / 60.f);
  }
  // The accessors return references to the live records, so a change made through them is what the
  // next pause writes.
  GameManager& gm() { return *obj->GetComponent<GameManager>(); }
  GameManager::GameManagerData& data() { return gm().gameManagerData; }
  AchievementsManager& ach() { return *obj->GetComponent<AchievementsManager>(); }
  std::vector<game::PlayerSkinsDataSaveable::Players>& skins() { return gm().playerSkinsDataSaveable->players; }
  std::vector<game::PlayerChromasDataSaveable::PlayerChromas>& chromas() {
    return gm().playerChromasDataSaveable->playerChromas;
  }
  std::vector<game::StarSistemDataSaveable::Levels>& levels() { return gm().starSistemDataSaveable->levels; }
  // The save is checked after both calls: the notification and the frame that follows it.
  void Pause() {
    world.NotifyPause(true);
    world.Step(1 / 60.f);
  }
};

// A mark per root that the scene's first-run values never have.
void Mark(Session& s) {
  // The indexes avoid the first skin and each skin's first chroma, which the scene unlocks from
  // the start and which would therefore look marked without any save.
  s.chromas()[1].playerChromasUIProperties[2].unlocked = true;
  s.skins()[3].unlocked = true;
  s.data().diamondsCounter = 77;
  s.levels()[4].stars = 3;
  s.ach().achievementsManagerData.enemiesKilledTotal = 9;
  s.ach().achievementsValues[0].currentValue = 4;
}
// One flag per root, in the order of kRoots. A false flag means that the root holds something
// other than the marked value, for instance the scene's own.
std::vector<bool> Marks(Session& s) {
  return {s.chromas()[1].playerChromasUIProperties[2].unlocked,
          s.skins()[3].unlocked,
          s.data().diamondsCounter == 77,
          s.levels()[4].stars == 3,
          s.ach().achievementsManagerData.enemiesKilledTotal == 9,
          s.ach().achievementsValues[0].currentValue == 4};
}

// Every test gets its own empty scratch folder, and "Saves" inside it does not exist until a
// session or the test creates it. A test that builds no files first therefore begins with a first
// start.
struct SaveFixture : ::testing::Test {
  support::ScratchDir scratch{"silkloop-save"};
  fs::path dir = scratch.path() / "Saves";
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    platform::AppSettings::Current().saveDir = dir.string();
    Log::ClearWarnings();
  }
  void TearDown() override {
    platform::SaveStore::BeforeRenameHook() = nullptr;
    platform::AppSettings::Current().saveDir.clear();
  }
  fs::path File(const std::string& root) const { return dir / (root + ".json"); }
  // Throws when the text is not valid JSON, so a test that reads a damaged file through it fails.
  ordered_json Saved(const std::string& root) const { return ordered_json::parse(support::ReadFile(File(root))); }
  // A first start with every root marked and saved.
  void PrepareMarkedSave() {
    // The session ends with this function, so the caller can replace files on disk with no running
    // game left to write over them.
    Session s;
    Mark(s);
    s.Pause();
  }
  // Matches on the start of the file name only, because what follows "unreadable-" is not fixed.
  // It returns all matches so that a test can also notice a second copy.
  std::vector<fs::path> KeptAside(const std::string& root) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(root + ".json.unreadable-", 0) == 0) out.push_back(e.path());
    return out;
  }
  // Looks for part of a message among the warnings gathered since the last clear. Tests that load
  // more than once have to clear them in between, or an old warning would satisfy the check.
  bool Warned(const std::string& text) const {
    for (const auto& w : Log::Warnings())
      if (w.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SaveFixture, FirstStartWritesSixFilesHoldingTheScenesValues) {
  Session s;
  // Asserted and not just expected, because the reads below would throw on a missing file.
  for (const auto& root : kRoots) ASSERT_TRUE(fs::exists(File(root))) << root;
  EXPECT_EQ(Saved("GameManagerData"), game::records::ToJson(s.data()));
  // 3 is the scene's value; the record's own default is 0. This tells a file written from the
  // built scene from one written from a bare record.
  EXPECT_EQ(Saved("GameManagerData")["adPopupMaxNumber"], 3);
  EXPECT_EQ(Saved("AchievementsValues"), game::records::ToJson(s.ach().achievementsValues));
  EXPECT_EQ(Saved("AchievementsValues")[0]["name"], "Web Hunter");
  EXPECT_EQ(Saved("AchievementsManagerData")["rewardAmount"], 25);
  ordered_json skins = Saved("PlayerSkinsData");
  ASSERT_EQ(skins.size(), 6u);
  // Only the first skin starts unlocked, and each starts on chroma 0.
  EXPECT_EQ(skins[0], (ordered_json{{"unlocked", true}, {"chromaIndexSelected", 0}}));
  EXPECT_EQ(skins[1], (ordered_json{{"unlocked", false}, {"chromaIndexSelected", 0}}));
  ordered_json chromas = Saved("PlayerChromasData");
  ASSERT_EQ(chromas.size(), 6u);
  // Comparing the dumped text also pins the nesting: each skin's chromas sit in an object under
  // their own key, not in a bare array. The first of the four is unlocked even for a skin that is
  // itself locked.
  EXPECT_EQ(
      chromas[2].dump(),
      R"({"playerChromasUIProperties":[{"unlocked":true},{"unlocked":false},{"unlocked":false},{"unlocked":false}]})");
  ordered_json levels = Saved("StarSistemData");
  ASSERT_EQ(levels.size(), 20u);
  EXPECT_EQ(levels[0].dump(), R"({"minMoves":3,"stars":0})");
  // Compact text, one value per file.
  for (const auto& root : kRoots) EXPECT_EQ(support::ReadFile(File(root)), Saved(root).dump()) << root;
}

TEST_F(SaveFixture, WrittenKeysFollowTheDeclaredOrder) {
  Session s;
  // ordered_json keeps keys in the order they have in the file. The default json type would sort
  // them by name and hide a change of order.
  auto keys = [](const ordered_json& obj) {
    std::vector<std::string> out;
    for (auto it = obj.begin(); it != obj.end(); ++it) out.push_back(it.key());
    return out;
  };
  EXPECT_EQ(keys(Saved("GameManagerData")), (std::vector<std::string>{"levelIndexUnlockedMax",
                                                                      "levelIndexSelected",
                                                                      "eyesCollected",
                                                                      "diamondsCounter",
                                                                      "rubinsCounter",
                                                                      "score",
                                                                      "bestScore",
                                                                      "comboAmount",
                                                                      "maxComboAmount",
                                                                      "canIncreaseCombo",
                                                                      "moveCount",
                                                                      "playerIndexUnlockedMax",
                                                                      "playerIndexSelected",
                                                                      "playerChromaLastSelected",
                                                                      "postProcessing",
                                                                      "killedEnemiesInOneRound",
                                                                      "hoopsCollectedInOneRound",
                                                                      "isFirstTimePlaying",
                                                                      "adPopupMaxNumber",
                                                                      "numberOfDeaths",
                                                                      "soundVolume",
                                                                      "soundMuted",
                                                                      "screenShake",
                                                                      "reducedMotion",
                                                                      "leftHanded",
                                                                      "colorBlindPalette"}));
  EXPECT_EQ(keys(Saved("AchievementsManagerData")),
            (std::vector<std::string>{"rewardAmount", "achievementsToCompleteForReward", "rewardAmountSliderValue",
                                      "rewardAmountSliderMinValue", "enemiesKilledTotal", "multiKill", "score",
                                      "powerUpCollected", "levelsUnlocked"}));
  EXPECT_EQ(keys(Saved("AchievementsValues")[4]),
            (std::vector<std::string>{"name", "maxValue", "currentValue", "newValues", "price", "indexOfValue",
                                      "indexOfValueCompleted", "isDisabled", "canComplete"}));
  EXPECT_EQ(keys(Saved("PlayerSkinsData")[0]), (std::vector<std::string>{"unlocked", "chromaIndexSelected"}));
  EXPECT_EQ(keys(Saved("StarSistemData")[0]), (std::vector<std::string>{"minMoves", "stars"}));
}

TEST_F(SaveFixture, ASecondStartLoadsWhatThePauseWrote) {
  {
    // The inner scope ends the first run before the second starts, so what the second one shows
    // can only have come from the files.
    Session s;
    Mark(s);
    s.data().maxComboAmount = 7;  // settings in the record: the save wins over the scene
    s.levels()[0].minMoves = 42;
    s.ach().achievementsValues[2].name = "Renamed";
    s.Pause();
  }
  Session s;
  // All six flags must be true, one per root, so a single root that is not loaded shows up here.
  EXPECT_EQ(Marks(s), std::vector<bool>(6, true));
  EXPECT_EQ(s.data().maxComboAmount, 7);
  EXPECT_EQ(s.data().adPopupMaxNumber, 3);
  EXPECT_EQ(s.ach().achievementsValues[2].name, "Renamed");
  // The par the moves label shows comes from the loaded list.
  auto* stars = GameObject::Create("Stars")->AddComponent<game::StarSistem>();
  // Level 0 has the 42 saved above and level 1 keeps the scene's 3. With twenty levels the last
  // index is 19, so 20 is outside the list and gives 0.
  EXPECT_EQ(stars->GetLevelMinMoves(0), 42);
  EXPECT_EQ(stars->GetLevelMinMoves(1), 3);
  EXPECT_EQ(stars->GetLevelMinMoves(20), 0);
  EXPECT_TRUE(Log::Warnings().empty()) << Log::Warnings().front();
}

TEST_F(SaveFixture, WritesOnlyOnPauseAndQuit) {
  // Held by pointer so that the test can choose when the session is destroyed and start another
  // one.
  auto s = std::make_unique<Session>();
  s->data().diamondsCounter = 11;
  // Thirty frames are half a second of play, so a write on each frame or soon after a change would
  // show up as 11 in the file.
  for (int i = 0; i < 30; ++i) s->world.Step(1 / 60.f);
  s->world.NotifyPause(false);  // coming back writes nothing
  s->world.Step(1 / 60.f);
  EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 0);

  s->Pause();
  EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 11);

  s->data().diamondsCounter = 12;
  // Shutdown alone has to write the 12, since no pause comes after the change.
  s->world.Shutdown();  // quit
  EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 12);

  // A change followed by a crash (no pause, no quit) is lost.
  s = std::make_unique<Session>();
  EXPECT_EQ(s->data().diamondsCounter, 12);
  s->data().diamondsCounter = 99;
  // Destroys the session without a pause or a quit. The 99 exists only in memory, so the file must
  // keep the 12 from the last proper quit.
  s.reset();
  EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 12);
}

TEST_F(SaveFixture, MissingKeysTakeTheConstructorDefaultsAndWrongTypesWarn) {
  // The files are planted before any session exists, so the folder has to be made by hand and the
  // start below counts as a load.
  fs::create_directories(dir);
  // An older file: no maxComboAmount, postProcessing or adPopupMaxNumber; one key of a wrong type
  // and one the record does not have.
  support::WriteFile(File("GameManagerData"),
                     R"({"diamondsCounter":5,"bestScore":"lots","comboAmount":2.0,"oldKey":1})");
  // Five entries, as many as the list has: a partial one, one with a bad list element, a number in
  // place of an object, and two empty objects. The number must cost only its own entry and not the
  // entries around it.
  support::WriteFile(File("AchievementsValues"), R"([{"name":"A","maxValue":3},{"newValues":[1,"x"]},7,{},{}])");
  support::WriteFile(File("PlayerSkinsData"), R"([{"chromaIndexSelected":2}])");
  Session s;
  EXPECT_EQ(s.data().diamondsCounter, 5);
  // 2.0 is written as a fraction but is a whole number, so it is accepted as 2. The text in
  // bestScore is not a number, so that key falls back to 0 with a warning.
  EXPECT_EQ(s.data().comboAmount, 2);
  EXPECT_EQ(s.data().maxComboAmount, 5);
  EXPECT_TRUE(s.data().postProcessing);
  EXPECT_EQ(s.data().adPopupMaxNumber, 0);  // the constructor's, not the scene's 3
  EXPECT_EQ(s.data().bestScore, 0);
  EXPECT_TRUE(Warned("GameManagerData.bestScore"));
  const auto& v = s.ach().achievementsValues;
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].name, "A");
  EXPECT_EQ(v[0].maxValue, 3);
  EXPECT_TRUE(v[0].canComplete);
  // One element of the wrong type empties the whole list; the valid 1 before it is not kept.
  EXPECT_TRUE(v[1].newValues.empty());
  EXPECT_TRUE(Warned("AchievementsValues[1].newValues"));
  EXPECT_TRUE(Warned("AchievementsValues[2]"));
  // A saved list shorter than the catalogue keeps its entries and takes the scene's for the rest.
  ASSERT_EQ(s.skins().size(), 6u);
  // The scene unlocks the first skin, but its saved entry has no "unlocked" key and so gets the
  // constructor's false. The scene's values fill in for missing entries, not for missing keys
  // inside an entry.
  EXPECT_FALSE(s.skins()[0].unlocked);
  EXPECT_EQ(s.skins()[0].chromaIndexSelected, 2);
  EXPECT_FALSE(s.skins()[5].unlocked);
  // Files that were read are not rewritten at start.
  EXPECT_EQ(support::ReadFile(File("PlayerSkinsData")), R"([{"chromaIndexSelected":2}])");
}

TEST_F(SaveFixture, OneUnreadableFileIsKeptAsideAndTheOtherFiveLoad) {
  // Not JSON, and JSON of the wrong shape for the root.
  for (const std::string& bad : {std::string("{\"score\": 1,"), std::string("\"just a string\"")}) {
    // Two kinds of damage times six roots gives twelve rounds. Each starts from a fresh marked
    // save, so only the root under test is broken.
    for (size_t r = 0; r < kRoots.size(); ++r) {
      const std::string& root = kRoots[r];
      SCOPED_TRACE(root + " <- " + bad);
      fs::remove_all(dir);
      PrepareMarkedSave();
      support::WriteFile(File(root), bad);
      // Preparing the save runs a whole session, and any warning from it must not count for the
      // load below.
      Log::ClearWarnings();

      Session s;
      std::vector<bool> expected(6, true);
      // With r = 2, for example, GameManagerData is damaged: diamondsCounter is not 77, and the
      // other five marks are still loaded.
      expected[r] = false;  // that root keeps the scene's values
      EXPECT_EQ(Marks(s), expected);
      auto kept = KeptAside(root);
      ASSERT_EQ(kept.size(), 1u);
      // The damaged text is kept byte for byte, so nothing the player had is lost when the root's
      // file is written again.
      EXPECT_EQ(support::ReadFile(kept[0]), bad);
      EXPECT_TRUE(Warned(File(root).string()));
      // The root's file now holds the scene's values again.
      ASSERT_TRUE(fs::exists(File(root)));
      EXPECT_NO_THROW(Saved(root));
    }
  }
}

TEST_F(SaveFixture, AFailedWriteDoesNotStopTheOtherRoots) {
  Session s;
  Mark(s);
  // Returning false refuses the rename, which makes the write of that root fail. The match is on
  // the temporary file's path, and no other root's name contains "GameManagerData", not even
  // AchievementsManagerData.
  platform::SaveStore::BeforeRenameHook() = [](const std::string& temp) {
    return temp.find("GameManagerData") == std::string::npos;
  };
  s.Pause();
  platform::SaveStore::BeforeRenameHook() = nullptr;
  // The file still holds the 0 from the first start: a failed write leaves the earlier file whole.
  EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 0);
  EXPECT_TRUE(Warned("writing GameManagerData failed"));
  // This root comes before the failing one in kRoots and some of the others come after it, so all
  // five are checked for their marks.
  EXPECT_EQ(Saved("PlayerChromasData")[1]["playerChromasUIProperties"][2]["unlocked"], true);
  EXPECT_EQ(Saved("PlayerSkinsData")[3]["unlocked"], true);
  EXPECT_EQ(Saved("StarSistemData")[4]["stars"], 3);
  EXPECT_EQ(Saved("AchievementsManagerData")["enemiesKilledTotal"], 9);
  EXPECT_EQ(Saved("AchievementsValues")[0]["currentValue"], 4);
}

TEST_F(SaveFixture, SavedIndexesOutsideTheCataloguesAreClampedWithAWarning) {
  struct Case {
    const char* key;
    int saved;
    int expected;
  };
  // The limits come from the catalogue sizes: six skins give 0 to 5, so 9 becomes 5, and twenty
  // levels give 0 to 19, so 25 and 99 become 19. A negative index goes up to 0.
  const Case cases[] = {
      {"playerIndexSelected", 9, 5},     {"playerChromaLastSelected", -3, 0}, {"levelIndexSelected", 25, 19},
      {"levelIndexUnlockedMax", 99, 19}, {"eyesCollected", 99, 99},  // not an index: left alone
  };
  ordered_json gm;
  for (const Case& c : cases) gm[c.key] = c.saved;
  fs::create_directories(dir);
  support::WriteFile(File("GameManagerData"), gm.dump());
  // A skin has four chromas, so 7 becomes 3, while the second entry's 3 is the last valid index
  // and must pass without a warning.
  support::WriteFile(File("PlayerSkinsData"),
                     R"([{"unlocked":true,"chromaIndexSelected":7},{"unlocked":true,"chromaIndexSelected":3}])");
  {
    Session s;
    // Turning the record into JSON lets the loop look up each field by the key its case names.
    const ordered_json loaded = game::records::ToJson(s.data());
    for (const Case& c : cases) {
      EXPECT_EQ(loaded[c.key], c.expected) << c.key;
      // A warning is expected exactly when the value had to change, so a needless warning fails
      // the test just as a missing one does.
      EXPECT_EQ(Warned(std::string("GameManagerData.") + c.key), c.saved != c.expected) << c.key;
    }
    EXPECT_EQ(s.skins()[0].chromaIndexSelected, 3);
    EXPECT_EQ(s.skins()[1].chromaIndexSelected, 3);
    EXPECT_TRUE(Warned("PlayerSkinsData[0].chromaIndexSelected"));
    EXPECT_FALSE(Warned("PlayerSkinsData[1].chromaIndexSelected"));
  }

  // In-range indexes of a selected skin's chroma follow that skin's chroma count.
  gm = {{"playerIndexSelected", 2}, {"playerChromaLastSelected", 3}};
  support::WriteFile(File("GameManagerData"), gm.dump());
  // The first session warned about several of these keys, and those messages would make the last
  // check below fail.
  Log::ClearWarnings();
  Session again;
  EXPECT_EQ(again.data().playerIndexSelected, 2);
  EXPECT_EQ(again.data().playerChromaLastSelected, 3);
  // The trailing dot matches warnings about a key of this root, so neither index may have been
  // touched.
  EXPECT_FALSE(Warned("GameManagerData."));
}

TEST_F(SaveFixture, ADroppedCopyOfTheManagerNeitherLoadsNorWrites) {
  Session s;
  s.data().diamondsCounter = 5;
  // Removing the file makes any write by the copy visible: if the copy went through a first start
  // of its own, the file would come back.
  fs::remove(File("GameManagerData"));
  GameObject* copy = game::setup::BuildGameManager();
  game::setup::AddSavingData(copy);
  EXPECT_FALSE(fs::exists(File("GameManagerData")));
  // The first manager still saves after the copy was dropped, and it writes its own 5.
  s.Pause();
  EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 5);
  EXPECT_EQ(GameManager::instance.get(), &s.gm());
}

TEST_F(SaveFixture, DumpShowsTheSavedForms) {
  Session s;
  // Changed in memory only, with no pause, so the next check shows that the dump reads the live
  // records and not the files.
  s.skins()[2].unlocked = true;
  EXPECT_EQ(game::setup::SavedRecordsJson("playerSkinsData"), game::records::ToJson(s.skins()));
  // The chromas were not touched in this session, so the live list and the first start's file must
  // agree.
  EXPECT_EQ(game::setup::SavedRecordsJson("playerChromasData"), Saved("PlayerChromasData"));
  EXPECT_EQ(game::setup::SavedRecordsJson("starSistemData").size(), 20u);
  // An unknown name gives a JSON null and not an error.
  EXPECT_TRUE(game::setup::SavedRecordsJson("other").is_null());
}

}  // namespace
