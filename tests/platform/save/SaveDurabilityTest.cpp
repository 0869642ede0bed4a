// How long a write waits for the disk: a synced write syncs every new file and the folder, an
// unsynced one syncs nothing; both leave whole files that read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/save/SaveStore.h"
#include "support/Files.h"

using nlohmann::ordered_json;
using platform::SaveDurability;
using platform::SaveStatus;
using platform::SaveStore;
namespace fs = std::filesystem;

namespace {

TEST(SaveDurability, SyncedWritesWaitForEveryFileAndTheFolderUnsyncedOnesForNothing) {
  struct Case {
    const char* name;
    SaveDurability durability;
    bool background;
    unsigned long syncs;  // three new files, then the folder
  };
  const Case cases[] = {
      {"synced", SaveDurability::Synced, false, 4},
      {"synced, on a worker", SaveDurability::Synced, true, 4},
      {"unsynced", SaveDurability::Unsynced, false, 0},
      {"unsynced, on a worker", SaveDurability::Unsynced, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::ScratchDir scratch{"silkloop-durability"};
    ASSERT_FALSE(scratch.path().empty());
    const fs::path folder = scratch.path() / "Saves";
    SaveStore store(folder.string());
    std::vector<std::pair<std::string, ordered_json>> batch = {{"A", 1}, {"B", {{"v", "b"}}}, {"C", {1, 2}}};
    const unsigned long before = SaveStore::DiskSyncs();
    if (c.background) {
      store.WriteManyInBackground(batch, c.durability);
      store.FinishWrites();
    } else {
      EXPECT_EQ(store.WriteMany(batch, c.durability), std::vector<SaveStatus>(3, SaveStatus::Ok));
    }
    EXPECT_EQ(SaveStore::DiskSyncs() - before, c.syncs);
    for (const auto& [key, value] : batch) {
      EXPECT_FALSE(fs::exists(folder / (key + ".json.tmp"))) << key;
      SaveStore reader(folder.string());
      EXPECT_EQ(reader.Read(key).value, value) << key;
    }
  }
}

}  // namespace
