// The first start's save files are written on a worker while the first frame is made. Whatever
// the player saves before that worker is done still reaches the disk, after the first start's
// files and over them; the files are all there by the end of the first frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/app/AppSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameSetup.h"
#include "state/GameManager.h"
#include "state/SavingData.h"
#include "support/Files.h"

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kRoots = {"PlayerChromasData", "PlayerSkinsData",         "GameManagerData",
                                         "StarSistemData",    "AchievementsManagerData", "AchievementsValues"};

// SetUp sets the save folder before a test body builds the manager, because building it already
// starts the worker. "Saves" is not created here, so the game finds no files and takes the run for
// a first start.
struct FirstStartFixture : ::testing::Test {
  support::ScratchDir scratch{"silkloop-first-start"};
  fs::path dir = scratch.path() / "Saves";
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    platform::AppSettings::Current().saveDir = dir.string();
    platform::Log::ClearWarnings();
    // Every rename of the first start's worker takes a while: what follows runs meanwhile.
    platform::SaveStore::BeforeRenameHook() = [](const std::string&) {
      // With one rename for each of the six roots the delays add up to about 120 ms, long enough
      // for a save to overlap the worker. Returning true lets the rename go ahead.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return true;
    };
  }
  void TearDown() override {
    // The hook and the settings outlive the fixture, so both are reset or later tests in the same
    // process would inherit the delay and this folder.
    platform::SaveStore::BeforeRenameHook() = nullptr;
    platform::AppSettings::Current().saveDir.clear();
  }
  // Exceptions are off in this parse, so text that is not valid JSON comes back as a discarded
  // value the tests can check for.
  ordered_json Saved(const std::string& root) const {
    return ordered_json::parse(support::ReadFile(dir / (root + ".json")), nullptr, false);
  }
};

TEST_F(FirstStartFixture, SavesMadeBeforeTheWorkerIsDoneReachTheDisk) {
  struct Case {
    const char* name;
    std::function<void(platform::World&, game::SavingData&)> save;
  };
  const std::vector<Case> cases = {
      {"one root saved", [](platform::World&, game::SavingData& s) { s.SaveData("GameManagerData"); }},
      {"going to the background",
       [](platform::World& w, game::SavingData&) {
         w.NotifyPause(true);
         w.Step(1 / 60.f);
       }},
      {"quitting in the first frame",
       [](platform::World& w, game::SavingData&) {
         w.RequestQuit();
         w.Step(1 / 60.f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left by the previous case would turn this one into a second start, with no worker to
    // race against.
    fs::remove_all(dir);
    {
      platform::World world;
      platform::GameObject* obj = game::setup::BuildGameManager();
      auto* saving = obj->GetComponent<game::SavingData>();
      ASSERT_NE(saving, nullptr);
      ASSERT_TRUE(saving->store().writingInBackground()) << "the first start's files are written by a worker";
      // Set after the worker has started, so 77 can only come from the player's save and not from
      // the first start's values.
      obj->GetComponent<game::GameManager>()->gameManagerData.diamondsCounter = 77;
      c.save(world, *saving);
      platform::SaveStore::BeforeRenameHook() = nullptr;
      EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 77) << "on disk once the save returns";
      // The quitting case has already gone through its quit in Step, so only the other cases still
      // need a shutdown.
      if (!world.quitRequested()) world.Shutdown();
    }
    for (const std::string& root : kRoots) EXPECT_FALSE(Saved(root).is_discarded()) << root;
    EXPECT_EQ(Saved("GameManagerData")["diamondsCounter"], 77);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform::Log::Warnings().empty()) << platform::Log::Warnings().front();
    // The slow hook was removed for the check above, so it is put back for the next case.
    platform::SaveStore::BeforeRenameHook() = [](const std::string&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return true;
    };
  }
}

TEST_F(FirstStartFixture, TheFilesAreOnDiskByTheEndOfTheFirstFrame) {
  platform::World world;
  platform::GameObject* obj = game::setup::BuildGameManager();
  auto* saving = obj->GetComponent<game::SavingData>();
  ASSERT_TRUE(saving->store().writingInBackground());
  // Nothing is saved or waited for here: the step itself has to finish the worker's writing.
  world.Step(1 / 60.f);
  EXPECT_FALSE(saving->store().writingInBackground());
  for (const std::string& root : kRoots) {
    EXPECT_FALSE(Saved(root).is_discarded()) << root;
    // A leftover .tmp file would mean that a root was written but not renamed into place.
    EXPECT_FALSE(fs::exists(dir / (root + ".json.tmp"))) << root;
  }
  world.Shutdown();
}

}  // namespace
