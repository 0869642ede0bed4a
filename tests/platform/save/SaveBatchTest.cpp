// Several keys written in one batch: every file whole, the temporary files all complete before
// the first rename, failures kept to their own key.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "support/Files.h"

using nlohmann::ordered_json;
using platform::SaveStatus;
using platform::SaveStore;
namespace fs = std::filesystem;

namespace {

struct BatchFixture : ::testing::Test {
  support::ScratchDir scratch{"silkloop-batch"};
  const fs::path folder = scratch.path();
  void SetUp() override {
    ASSERT_FALSE(folder.empty());
    platform::Log::ClearWarnings();
  }
  void TearDown() override { SaveStore::BeforeRenameHook() = nullptr; }
  ordered_json Saved(const std::string& key) const {
    return ordered_json::parse(support::ReadFile(folder / (key + ".json")));
  }
  size_t FileCount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
};

TEST_F(BatchFixture, EveryTemporaryFileIsCompleteBeforeTheFirstRename) {
  const std::vector<std::pair<std::string, ordered_json>> batch = {
      {"A", {{"v", 1}}}, {"B", {{"v", std::string(5000, 'b')}}}, {"C", {1, 2, 3}}};
  std::vector<std::string> renamed;
  bool checkTemps = true;
  SaveStore::BeforeRenameHook() = [&](const std::string& temp) {
    // At each rename, the temporary files not renamed yet hold their whole values already.
    for (size_t i = renamed.size(); checkTemps && i < batch.size(); ++i)
      EXPECT_EQ(support::ReadFile(folder / (batch[i].first + ".json.tmp")), batch[i].second.dump())
          << "at the rename of " << temp;
    renamed.push_back(fs::path(temp).filename().string());
    return true;
  };
  SaveStore store(folder.string());
  EXPECT_EQ(store.WriteMany(batch), std::vector<SaveStatus>(3, SaveStatus::Ok));
  EXPECT_EQ(renamed, (std::vector<std::string>{"A.json.tmp", "B.json.tmp", "C.json.tmp"}));
  for (const auto& [key, value] : batch) EXPECT_EQ(Saved(key), value);
  EXPECT_EQ(FileCount(), 3u) << "no temporary file is left";

  // The same values again write nothing; a changed one is written alone.
  renamed.clear();
  checkTemps = false;
  auto changed = batch;
  changed[1].second = {{"v", "new"}};
  EXPECT_EQ(store.WriteMany(changed), std::vector<SaveStatus>(3, SaveStatus::Ok));
  EXPECT_EQ(renamed, std::vector<std::string>{"B.json.tmp"});
  EXPECT_EQ(Saved("B"), changed[1].second);
}

TEST_F(BatchFixture, AFailingKeyLeavesItsOldFileAndTheOthersAreWritten) {
  SaveStore store(folder.string());
  ASSERT_EQ(store.Write("B", {{"v", "old"}}), SaveStatus::Ok);
  // B's write stops before its rename (as a crash there would); a bad and a repeated key are
  // refused; everything else is written.
  SaveStore::BeforeRenameHook() = [](const std::string& temp) { return fs::path(temp).filename() != "B.json.tmp"; };
  const std::vector<std::pair<std::string, ordered_json>> batch = {
      {"A", 1}, {"B", {{"v", "new"}}}, {"../C", 2}, {"A", 3}, {"D", 4}};
  EXPECT_EQ(store.WriteMany(batch), (std::vector<SaveStatus>{SaveStatus::Ok, SaveStatus::IoError, SaveStatus::BadKey,
                                                             SaveStatus::BadKey, SaveStatus::Ok}));
  EXPECT_EQ(Saved("A"), 1) << "the first entry of a repeated key is the one written";
  EXPECT_EQ(Saved("B"), (ordered_json{{"v", "old"}}));
  EXPECT_EQ(Saved("D"), 4);
  EXPECT_FALSE(fs::exists(folder.parent_path() / "C.json"));

  // The next write of B, without the interruption, replaces the old file and the leftover.
  SaveStore::BeforeRenameHook() = nullptr;
  EXPECT_EQ(store.WriteMany({{"B", {{"v", "new"}}}}, platform::SaveDurability::Unsynced),
            std::vector<SaveStatus>{SaveStatus::Ok});
  EXPECT_EQ(Saved("B"), (ordered_json{{"v", "new"}}));
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(BatchFixture, AnUnusableFolderFailsEveryValidKey) {
  support::WriteFile(folder / "Saves", "a file where the folder should be");
  SaveStore store((folder / "Saves").string());
  EXPECT_EQ(store.WriteMany({{"bad key", 1}, {"A", 2}, {"B", 3}}),
            (std::vector<SaveStatus>{SaveStatus::BadKey, SaveStatus::IoError, SaveStatus::IoError}));
}

}  // namespace
