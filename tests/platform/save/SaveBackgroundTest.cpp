// A batch written on a worker thread: whatever the store is asked while the worker runs waits
// for it, so every write keeps its order and reaches the disk; the batch's problems are logged
// on the game's thread when it is finished, never from the worker.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "support/Files.h"

using nlohmann::ordered_json;
using platform::SaveStatus;
using platform::SaveStore;
namespace fs = std::filesystem;

namespace {

struct BackgroundFixture : ::testing::Test {
  support::ScratchDir scratch{"silkloop-background"};
  const fs::path folder = scratch.path();
  // Set by the slow hook: the worker has reached its first rename.
  std::atomic<bool> workerAtRename{false};
  void SetUp() override {
    ASSERT_FALSE(folder.empty());
    platform::Log::ClearWarnings();
  }
  void TearDown() override { SaveStore::BeforeRenameHook() = nullptr; }
  // The worker holds each rename for a while, so the calls below are made while it still runs.
  void SlowRenames(bool allow = true) {
    SaveStore::BeforeRenameHook() = [this, allow](const std::string&) {
      workerAtRename = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      return allow;
    };
  }
  void WaitForWorker() const {
    for (int i = 0; i < 2000 && !workerAtRename; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string File(const std::string& key) const { return support::ReadFile(folder / (key + ".json")); }
  static std::vector<std::pair<std::string, ordered_json>> Batch() {
    return {{"A", {{"v", 1}}}, {"B", {{"v", 1}}}, {"C", {{"v", 1}}}};
  }
};

TEST_F(BackgroundFixture, CallsMadeWhileTheWorkerRunsWaitForItAndKeepTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(SaveStore&, BackgroundFixture&)> call;
    const char* fileB;  // B's file afterwards
  };
  const std::vector<Case> cases = {
      {"a write of a key in the batch",
       [](SaveStore& s, auto&) {
         EXPECT_EQ(s.Write("B", {{"v", 2}}), SaveStatus::Ok);
       },
       R"({"v":2})"},
      {"a delete", [](SaveStore& s, auto&) { EXPECT_EQ(s.Delete("B"), SaveStatus::Ok); }, ""},
      {"a read",
       [](SaveStore& s, auto&) {
         const platform::SaveReadResult r = s.Read("B");
         ASSERT_TRUE(r.ok());
         EXPECT_EQ(r.value, (ordered_json{{"v", 1}}));
       },
       R"({"v":1})"},
      {"exists", [](SaveStore& s, auto&) { EXPECT_TRUE(s.Exists("C")); }, R"({"v":1})"},
      {"a second store on the folder",
       [](SaveStore&, BackgroundFixture& f) {
         EXPECT_EQ(SaveStore(f.folder.string()).Write("B", {{"v", 3}}), SaveStatus::Ok);
       },
       R"({"v":3})"},
      {"the store's end", [](SaveStore&, auto&) {}, R"({"v":1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    workerAtRename = false;
    SlowRenames();
    {
      SaveStore store(folder.string());
      store.WriteManyInBackground(Batch());
      EXPECT_TRUE(store.writingInBackground());
      WaitForWorker();
      c.call(store, *this);
      SaveStore::BeforeRenameHook() = nullptr;
    }
    EXPECT_EQ(File("A"), R"({"v":1})");
    EXPECT_EQ(File("B"), c.fileB);
    EXPECT_EQ(File("C"), R"({"v":1})");
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path() << " was left behind";
  }
}

TEST_F(BackgroundFixture, TheBatchsProblemsAreReportedWhenItIsFinished) {
  SlowRenames(/*allow=*/false);
  SaveStore store(folder.string());
  std::vector<SaveStatus> reported;
  int calls = 0;
  store.WriteManyInBackground({{"A", 1}, {"bad key", 2}}, platform::SaveDurability::Synced,
                              [&](const std::vector<SaveStatus>& status) {
                                reported = status;
                                ++calls;
                              });
  WaitForWorker();
  EXPECT_TRUE(platform::Log::Warnings().empty()) << "nothing is logged from the worker";
  store.FinishWrites();
  EXPECT_FALSE(store.writingInBackground());
  EXPECT_EQ(reported, (std::vector<SaveStatus>{SaveStatus::IoError, SaveStatus::BadKey}));
  ASSERT_EQ(platform::Log::Warnings().size(), 2u);
  EXPECT_NE(platform::Log::Warnings()[0].find("refused the key 'bad key'"), std::string::npos);
  EXPECT_NE(platform::Log::Warnings()[1].find("interrupted before the rename"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "A.json"));
  store.FinishWrites();
  EXPECT_EQ(calls, 1) << "the batch is finished once";
}

TEST_F(BackgroundFixture, AMovedStoreFinishesItsBatchFirst) {
  SlowRenames();
  SaveStore from(folder.string());
  from.WriteManyInBackground(Batch());
  WaitForWorker();
  SaveStore to(std::move(from));
  EXPECT_FALSE(to.writingInBackground());
  EXPECT_EQ(File("C"), R"({"v":1})");
  // What the batch wrote is known to the new store: the same value again writes nothing.
  const fs::file_time_type before = fs::last_write_time(folder / "A.json");
  SaveStore::BeforeRenameHook() = [](const std::string&) {
    ADD_FAILURE() << "an unchanged value was written again";
    return true;
  };
  EXPECT_EQ(to.Write("A", {{"v", 1}}), SaveStatus::Ok);
  EXPECT_EQ(fs::last_write_time(folder / "A.json"), before);
}

}  // namespace
