// The first start's files hold only the scene's values, which is what a missing file loads as:
// they do not wait for the disk. Every save that can carry progress does. What a power cut may
// leave of an unsynced file (nothing, an empty file, a file cut short) loads back as the scene's
// values, the damaged file kept aside, and the other roots load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/AppSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameSetup.h"
#include "state/GameManager.h"
#include "state/SavingData.h"
#include "state/StarSistemDataSaveable.h"
#include "support/Files.h"

using nlohmann::ordered_json;
using platform::SaveStore;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kRoots = {"PlayerChromasData", "PlayerSkinsData",         "GameManagerData",
                                         "StarSistemData",    "AchievementsManagerData", "AchievementsValues"};

// One start of the game, through its first frame.
struct Start {
  platform::World world;
  platform::GameObject* obj = game::setup::BuildGameManager();
  Start() { world.Step(1 / 60.f); }
  ~Start() { world.Shutdown(); }
  Start(const Start&) = delete;
  Start& operator=(const Start&) = delete;
  game::GameManager& gm() { return *obj->GetComponent<game::GameManager>(); }
  game::SavingData& saving() { return *obj->GetComponent<game::SavingData>(); }
};

struct DurabilityFixture : ::testing::Test {
  support::ScratchDir scratch{"silkloop-first-durability"};
  fs::path dir = scratch.path() / "Saves";
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    platform::AppSettings::Current().saveDir = dir.string();
    platform::Log::ClearWarnings();
  }
  void TearDown() override { platform::AppSettings::Current().saveDir.clear(); }
  fs::path File(const std::string& root) const { return dir / (root + ".json"); }
  size_t KeptAside() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".json.unreadable-") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(DurabilityFixture, TheFirstStartsFilesSkipTheDiskAndEveryProgressSaveWaitsForIt) {
  unsigned long syncs = SaveStore::DiskSyncs();
  std::string sceneGameManager;
  {
    Start first;
    EXPECT_EQ(SaveStore::DiskSyncs(), syncs) << "the first start's six files wait for no disk sync";
    for (const std::string& root : kRoots) EXPECT_TRUE(fs::exists(File(root))) << root;
    sceneGameManager = support::ReadFile(File("GameManagerData"));
  }
  EXPECT_EQ(SaveStore::DiskSyncs(), syncs) << "a quit that changed nothing writes nothing";

  {
    Start second;
    EXPECT_TRUE(platform::Log::Warnings().empty()) << platform::Log::Warnings().front();
    EXPECT_EQ(support::ReadFile(File("GameManagerData")), sceneGameManager) << "read, not written again";
    second.gm().gameManagerData.diamondsCounter = 77;
    syncs = SaveStore::DiskSyncs();
    second.saving().SaveData("GameManagerData");
    EXPECT_EQ(SaveStore::DiskSyncs() - syncs, 2u) << "a save with progress syncs its file and the folder";

    syncs = SaveStore::DiskSyncs();
    second.gm().gameManagerData.diamondsCounter = 78;
    second.world.NotifyPause(true);
    second.world.Step(1 / 60.f);
    EXPECT_EQ(SaveStore::DiskSyncs() - syncs, 2u) << "the pause's save syncs the one changed file and the folder";
  }
  Start third;
  EXPECT_EQ(third.gm().gameManagerData.diamondsCounter, 78);
}

TEST_F(DurabilityFixture, FirstStartFilesLostInAPowerCutLoadAsTheScenesValues) {
  {
    Start first;
    first.gm().gameManagerData.diamondsCounter = 77;
    first.saving().SaveData("GameManagerData");
  }
  // What the disk may hold of the unsynced files after a power cut.
  fs::remove(File("PlayerSkinsData"));
  support::WriteFile(File("StarSistemData"), "");
  const std::string values = support::ReadFile(File("AchievementsValues"));
  support::WriteFile(File("AchievementsValues"), values.substr(0, values.size() / 2));
  platform::Log::ClearWarnings();

  Start second;
  EXPECT_EQ(second.gm().gameManagerData.diamondsCounter, 77) << "the synced save loads";
  EXPECT_EQ(second.gm().starSistemDataSaveable->levels.size(), 20u) << "the scene's levels";
  EXPECT_EQ(KeptAside(), 2u) << "the empty and the cut-short file";
  EXPECT_EQ(platform::Log::Warnings().size(), 4u) << "each damaged file: cannot load, kept aside";
  for (const std::string& root : kRoots) {
    SaveStore reader(dir.string());
    EXPECT_TRUE(reader.Read(root).ok()) << root << " is written again";
  }
  EXPECT_EQ(support::ReadFile(File("AchievementsValues")), values);
}

}  // namespace
