/*
 * Runs a store that keeps one JSON file per key against real files, checking the text written, the
 * status returned and what is left on disk after a failure. Each test gets a fresh temporary root,
 * and the process-wide saveDir points at a folder below it, which a store constructed without
 * arguments then uses. Failed writes are staged through the static rename hook, whose false return
 * stops a write once its temporary file is complete. The setting and the hook both outlive a test,
 * so the fixture resets them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "support/Files.h"

using nlohmann::ordered_json;
using platform::AppSettings;
using platform::Log;
using platform::SaveStatus;
using platform::SaveStore;
namespace fs = std::filesystem;

namespace {

struct StoreFixture : ::testing::Test {
  fs::path root;
  fs::path folder;
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array, and root may
    // be taken from it only after the call.
    char tmpl[] = "/tmp/silkloop-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // Neither level exists yet, so a first write has to create the parent too. A test that puts
    // files here itself must create the directories first.
    folder = root / "deep" / "Saves";
    AppSettings::Current().saveDir = folder.string();
    Log::ClearWarnings();
  }
  void TearDown() override {
    // Some tests install lambdas that capture their locals by reference. Left in place, such a
    // hook would be called by a later test's write after those locals are gone.
    SaveStore::BeforeRenameHook() = nullptr;
    AppSettings::Current().saveDir.clear();
    fs::remove_all(root);
  }
  // Looks for a substring in the warnings logged since SetUp cleared them.
  bool WarnedAbout(const std::string& text) const {
    for (const auto& w : Log::Warnings())
      if (w.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(StoreFixture, WritesCompactJsonReadsItBackAndCreatesTheFolder) {
  SaveStore store;
  EXPECT_EQ(store.folder(), folder.string());
  EXPECT_FALSE(fs::exists(folder));  // nothing is created before the first write
  EXPECT_FALSE(store.Exists("Rec"));
  EXPECT_EQ(store.Read("Rec").status, SaveStatus::NotFound);

  ordered_json v;
  // The keys go in out of alphabetical order, so a JSON type that sorts its keys would fail both
  // the comparison of the file's text and the check of the first key read back.
  v["zeta"] = 1;
  v["alpha"] = {true, nullptr, "é"};
  ASSERT_EQ(store.Write("Rec", v), SaveStatus::Ok);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(support::ReadFile(folder / "Rec.json"), "{\"zeta\":1,\"alpha\":[true,null,\"é\"]}");
  EXPECT_TRUE(store.Exists("Rec"));
  auto read = store.Read("Rec");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value, v);
  EXPECT_EQ(read.value.begin().key(), "zeta");
  EXPECT_FALSE(fs::exists(folder / "Rec.json.tmp"));

  EXPECT_EQ(store.Delete("Rec"), SaveStatus::Ok);
  EXPECT_FALSE(store.Exists("Rec"));
  // Deleting a key that has no file is also Ok: the status says that the key is gone, not that a
  // file was removed.
  EXPECT_EQ(store.Delete("Rec"), SaveStatus::Ok);
}

TEST_F(StoreFixture, FolderFallsBackToThePerUserDataFolder) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate what getenv returned. The old pointer is later only
  // tested for null, so a variable that was unset is unset again instead of being left empty.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
  AppSettings::Current().saveDir.clear();
  std::string f = SaveStore::DefaultFolder();
  if (oldXdg)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fs::path(f).filename(), SaveStore::kSubfolder);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(f.rfind((root / "xdg").string(), 0), 0u) << f;
}

TEST_F(StoreFixture, AnInterruptedWriteLeavesTheOldFileWhole) {
  SaveStore store;
  ordered_json oldValue = {{"v", "old"}};
  ordered_json newValue = {{"v", "new"}, {"more", std::string(4096, 'x')}};

  // No old file: an interrupted first write leaves no file at all.
  std::string seenTemp;
  SaveStore::BeforeRenameHook() = [&](const std::string& temp) {
    seenTemp = support::ReadFile(temp);
    return false;
  };
  EXPECT_EQ(store.Write("Rec", oldValue), SaveStatus::IoError);
  EXPECT_FALSE(store.Exists("Rec"));

  SaveStore::BeforeRenameHook() = nullptr;
  ASSERT_EQ(store.Write("Rec", oldValue), SaveStatus::Ok);
  const std::string oldText = support::ReadFile(folder / "Rec.json");

  SaveStore::BeforeRenameHook() = [&](const std::string& temp) {
    seenTemp = support::ReadFile(temp);
    return false;
  };
  EXPECT_EQ(store.Write("Rec", newValue), SaveStatus::IoError);
  // The new value was complete on disk beside the old one, which is untouched.
  EXPECT_EQ(ordered_json::parse(seenTemp), newValue);
  EXPECT_EQ(support::ReadFile(folder / "Rec.json"), oldText);
  EXPECT_EQ(store.Read("Rec").value, oldValue);

  // A write killed part way leaves a partial temporary file under the same fixed name (so there
  // is never more than one per key). It is never read, and the next write truncates it before
  // writing a shorter value, then renames it away.
  support::WriteFile(folder / "Rec.json.tmp", "{\"v\":\"half" + std::string(8000, 'x'));
  EXPECT_EQ(store.Read("Rec").value, oldValue);
  SaveStore::BeforeRenameHook() = nullptr;
  // The new text is a little over 4096 bytes and the leftover over 8000. Without truncation the
  // old tail would follow the JSON, and the read below would not give the value back.
  ASSERT_EQ(store.Write("Rec", newValue), SaveStatus::Ok);
  EXPECT_EQ(store.Read("Rec").value, newValue);
  EXPECT_FALSE(fs::exists(folder / "Rec.json.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(StoreFixture, AWriteIntoAnUnusableFolderFailsCleanly) {
  // Only the parent is created, which leaves the folder's own name free for a regular file that no
  // directory can then replace.
  fs::create_directories(folder.parent_path());
  support::WriteFile(folder, "a file where the folder should be");
  SaveStore store;
  EXPECT_EQ(store.Write("Rec", ordered_json{{"a", 1}}), SaveStatus::IoError);
}

TEST_F(StoreFixture, UnreadableFilesAreReportedAndKeptAsideWithoutOverwriting) {
  SaveStore store;
  fs::create_directories(folder);
  // The cases are an empty file, JSON cut short, plain text, and a complete object with one brace
  // too many: text after a valid value makes the file unreadable as well.
  for (const std::string bad : {"", "{", "not json", "[1,2", "{\"a\":1}}"}) {
    SCOPED_TRACE(bad);
    support::WriteFile(folder / "Rec.json", bad);
    platform::SaveReadResult r;
    EXPECT_NO_THROW(r = store.Read("Rec"));
    EXPECT_EQ(r.status, SaveStatus::Unreadable);
    EXPECT_TRUE(r.value.is_null());
    EXPECT_NE(r.error.find("Rec.json"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "Rec.json"));  // reading alone never moves it
  }

  // Two unreadable files kept within the same second get different names.
  support::WriteFile(folder / "Rec.json", "first");
  // KeepAside moves the file and returns its new path, so the next WriteFile creates a new
  // Rec.json. If both moves chose the same name, the second would take the place of the first and
  // "first" would be lost.
  std::string a = store.KeepAside("Rec");
  support::WriteFile(folder / "Rec.json", "second");
  std::string b = store.KeepAside("Rec");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(fs::path(a).filename().string().rfind("Rec.json.unreadable-", 0), 0u) << a;
  EXPECT_EQ(support::ReadFile(a), "first");
  EXPECT_EQ(support::ReadFile(b), "second");
  EXPECT_FALSE(store.Exists("Rec"));
  EXPECT_TRUE(WarnedAbout((folder / "Rec.json").string()));
  EXPECT_EQ(store.KeepAside("Rec"), "");  // nothing left to move
}

TEST_F(StoreFixture, KeysThatCouldLeaveTheFolderAreRefused) {
  SaveStore store;
  // The explicit length of 3 keeps the embedded null, which a plain literal would cut to "a". The
  // last key, at 65 characters, is one longer than the longest one accepted below.
  const std::string bad[] = {
      "", "..", "../Rec", "a/b", "a.b", "a b", "a\\b", "\xc3\xa9", std::string("a\0b", 3), std::string(65, 'k')};
  for (const std::string& key : bad) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(SaveStore::IsValidKey(key));
    EXPECT_EQ(store.Write(key, ordered_json{{"a", 1}}), SaveStatus::BadKey);
    EXPECT_EQ(store.Read(key).status, SaveStatus::BadKey);
    EXPECT_FALSE(store.Exists(key));
    EXPECT_EQ(store.Delete(key), SaveStatus::BadKey);
  }
  EXPECT_FALSE(fs::exists(folder));
  // This is where "../Rec" would have landed, one level above the save folder.
  EXPECT_FALSE(fs::exists(root / "deep" / "Rec.json"));
  for (const std::string& good : {std::string("A"), std::string("Game-Data_09"), std::string(64, 'k')})
    EXPECT_TRUE(SaveStore::IsValidKey(good)) << good;
}

}  // namespace
