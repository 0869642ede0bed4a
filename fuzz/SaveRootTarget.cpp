/*
 * Feeds one saved root through loading, play and writing back, and aborts at the first broken
 * promise. Init sets the folder path that the later steps share through Folder(), so it has to run
 * before RunOne. RunOne then writes the input as a save file and builds a world; CheckLoaded
 * judges the loaded values before Play changes them, and the pause writes the records out.
 * CheckWritten reads those files back once the world is gone.
 */
#include "SaveRootTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "flow/AchievementsSpawner.h"
#include "meta/AchievementsManager.h"
#include "platform/app/AppSettings.h"
#include "platform/app/StateDump.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DumpSections.h"
#include "scenes/Scenes.h"
#include "state/GameManager.h"
#include "state/PlayerChromasData.h"
#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsData.h"
#include "state/PlayerSkinsDataSaveable.h"
#include "state/RecordJson.h"
#include "state/StarSistemData.h"
#include "state/StarSistemDataSaveable.h"

namespace fuzzsave {
namespace {

namespace fs = std::filesystem;
using game::AchievementsManager;
using game::GameManager;
using nlohmann::ordered_json;

constexpr float kFrame = 1.0f / 60.0f;

// Init calls this before it registers RemoveFolder with atexit, so the static path is destroyed
// only after that handler has used it.
fs::path& Folder() {
  static fs::path folder;
  return folder;
}

// Removes the parent because Folder() is the "Saves" folder inside the one mkdtemp made. The path
// is still empty when Init fails early, and then there is nothing to remove.
void RemoveFolder() {
  std::error_code ec;
  if (!Folder().empty()) fs::remove_all(Folder().parent_path(), ec);
}

// A broken promise: reported and aborted on, as a sanitizer finding is.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  // abort() does not run atexit handlers, so the temporary folder has to be removed here.
  RemoveFolder();
  std::abort();
}

// Each input starts from an empty folder, so no record of an earlier one leaks in. On the first
// input "Saves" does not exist yet: the error code makes the loop end at once, and
// create_directories then makes it.
void EmptyFolder() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
  fs::create_directories(Folder(), ec);
}

// For 5 entries, 0 to 4 pass. An empty catalogue accepts only 0, the value an index has when there
// is nothing to choose.
bool InRange(int value, size_t count) { return count == 0 ? value == 0 : value >= 0 && size_t(value) < count; }

// What SavingData promises once start-up has loaded: indexes inside the catalogues, five
// achievements.
void CheckLoaded(GameManager& gm) {
  auto* skins = gm.gameObject()->GetComponent<game::PlayerSkinsData>();
  auto* chromas = gm.gameObject()->GetComponent<game::PlayerChromasData>();
  auto* levels = gm.gameObject()->GetComponent<game::StarSistemData>();
  // Everything below dereferences these pointers, so a missing one has to end the run first.
  if (!skins || !chromas || !levels || !gm.playerSkinsDataSaveable || !gm.achievementsManager)
    Fail("the game manager object lacks its save records");
  const auto& d = gm.gameManagerData;
  if (!InRange(d.playerIndexSelected, skins->players.size())) Fail("playerIndexSelected outside the skins");
  // The cast cannot wrap: Fail does not return, so the index is known to be non-negative here.
  const size_t skin = size_t(d.playerIndexSelected);
  // A skin with no entry in the chroma catalogue counts as having no chromas, which leaves 0 as
  // its one valid index.
  const size_t chromaCount =
      skin < chromas->playerChromas.size() ? chromas->playerChromas[skin].playerChromasUIProperties.size() : 0;
  if (!InRange(d.playerChromaLastSelected, chromaCount)) Fail("playerChromaLastSelected outside the chromas");
  if (!InRange(d.levelIndexSelected, levels->levels.size())) Fail("levelIndexSelected outside the levels");
  if (!InRange(d.levelIndexUnlockedMax, levels->levels.size())) Fail("levelIndexUnlockedMax outside the levels");
  const auto& players = gm.playerSkinsDataSaveable->players;
  for (size_t i = 0; i < players.size(); ++i) {
    const size_t count =
        i < chromas->playerChromas.size() ? chromas->playerChromas[i].playerChromasUIProperties.size() : 0;
    if (!InRange(players[i].chromaIndexSelected, count)) Fail("a skin's chromaIndexSelected outside its chromas");
  }
  // Play indexes this list from 0 to kCount - 1 without a bounds check of its own, so the size is
  // settled here.
  if (gm.achievementsManager->achievementsValues.size() != AchievementsManager::kCount)
    Fail("the achievements do not have five entries");
}

// What a run and a visit to the achievements screen do with the loaded values.
void Play(GameManager& gm) {
  AchievementsManager& a = *gm.achievementsManager;
  gm.ResetScore();
  for (int i = 0; i < 3; ++i) {
    gm.HoopCollected();
    gm.UpdateComboAmount();
    gm.UpdateScore();
    gm.EnemySurvivalKilled();
  }
  gm.MultiKillReset();
  gm.UpdateDiamondsCounter(1);
  gm.UpdateRubinsCounter(1);
  gm.LevelIndexUnlockedMaxIncrease();
  a.PowerUpCollected();
  gm.UpdateHightScore();
  gm.SurvivalGameOver();
  gm.LevelsGameOver();
  // Each achievement is checked, raised and shown in both text forms, and one that cannot be
  // completed has its completed index stepped back, so loaded values pass through every index
  // calculation.
  for (int i = 0; i < AchievementsManager::kCount; ++i) {
    a.CheckIfAchievementsCompleted(i);
    a.UpdateAchievementsMaxValue(i);
    auto& v = a.achievementsValues[size_t(i)];
    v.UpdateMaxValueOfCompleted();
    (void)a.AchievementsUIText(i, 0);
    (void)a.AchievementsUIText(i, 1);
    if (!v.canComplete) v.IndexOfValueCompletedDecrease();
  }
  a.RewardPlayer();
}

// The file the pause wrote must read back to the same value.
template <class T>
void CheckRoundTrip(const platform::SaveStore& store, const std::string& root) {
  // The three steps tell apart a file that cannot be read, one of the wrong shape, and one whose
  // values change on loading.
  platform::SaveReadResult read = store.Read(root);
  if (!read.ok()) Fail(root + " was not written readable: " + read.error);
  T value{};
  if (!game::records::FromJson(read.value, value, root)) Fail(root + " as written is not its shape");
  // Compared as JSON, so T needs no equality operator, and a field that FromJson drops or alters
  // shows up as a difference.
  if (game::records::ToJson(value) != read.value) Fail(root + " does not read back to what was written");
}

// All six roots are checked although the input filled only one file, since the pause has to write
// every record. Each type must match the record its root name holds.
void CheckWritten() {
  platform::SaveStore store(Folder().string());
  CheckRoundTrip<std::vector<game::PlayerChromasDataSaveable::PlayerChromas>>(store, "PlayerChromasData");
  CheckRoundTrip<std::vector<game::PlayerSkinsDataSaveable::Players>>(store, "PlayerSkinsData");
  CheckRoundTrip<GameManager::GameManagerData>(store, "GameManagerData");
  CheckRoundTrip<std::vector<game::StarSistemDataSaveable::Levels>>(store, "StarSistemData");
  CheckRoundTrip<AchievementsManager::AchievementsManagerData>(store, "AchievementsManagerData");
  CheckRoundTrip<std::vector<AchievementsManager::AchievementsValues>>(store, "AchievementsValues");
}

}  // namespace

void Init() {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Every bad input warns; the warnings are still collected (and cleared per input).
  platform::Log::SetPrintLevel(platform::LogLevel::Error);
  game::RegisterScenes();
  game::RegisterDumpSections();
  std::error_code ec;
  // mkdtemp replaces the X's inside this string, so tmpl names the real folder afterwards.
  std::string tmpl = (fs::temp_directory_path(ec) / "silkloop-fuzz-XXXXXX").string();
  if (ec || !mkdtemp(tmpl.data())) Fail("cannot make a temporary folder");
  Folder() = fs::path(tmpl) / "Saves";
  platform::AppSettings::Current().saveDir = Folder().string();
  std::atexit(RemoveFolder);
}

void RunOne(const std::string& root, const uint8_t* data, size_t size) {
  EmptyFolder();
  {
    // The inner scope closes the stream, so the bytes are flushed to the file before the menu
    // scene loads it.
    std::ofstream out(Folder() / (root + ".json"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    // The world lives in its own scope, so it is destroyed before the written files are checked.
    platform::World world;
    world.LoadSceneNow("MenuScene");
    world.Step(kFrame);
    if (!GameManager::instance) Fail("the menu has no game manager");
    CheckLoaded(*GameManager::instance);
    world.Step(kFrame);
    // The achievements screen shows the loaded records, and every row is claimed once (the
    // reward bar pays what the saved points and prices make).
    if (world.ui().Press("AchievementsButton")) {
      world.Step(kFrame);
      if (auto* rows = world.FindObjectOfType<game::AchievementsSpawner>())
        for (int i = 0; i < AchievementsManager::kCount; ++i) rows->AchievementCompletedBtnPressed(i);
      world.Step(kFrame);
      (void)platform::StateDump::Build(world).dump();
    }
    // The manager's instance is looked up again after this load, because Play needs the one that
    // carried the loaded values over.
    world.LoadSceneNow("SurvivalScene");
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    if (!GameManager::instance) Fail("the game manager did not survive the scene load");
    Play(*GameManager::instance);
    world.Step(kFrame);
    // What --dump-state shows of the loaded values.
    (void)platform::StateDump::Build(world).dump();
    world.NotifyPause(true);
    world.Step(kFrame);
  }
  CheckWritten();
  // Collected warnings would otherwise pile up over the many inputs one process runs.
  platform::Log::ClearWarnings();
}

}  // namespace fuzzsave
