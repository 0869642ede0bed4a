// A write of what the file already holds is skipped; anything else still writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/save/SaveStore.h"

using platform::SaveStatus;
using platform::SaveStore;
namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SaveUnchanged, OnlyWritesWhatTheFileDoesNotHoldYet) {
  char tmpl[] = "/tmp/silkloop-unchanged-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path folder = tmpl;
  int renames = 0;
  SaveStore::BeforeRenameHook() = [&](const std::string&) { return ++renames > 0; };
  const nlohmann::ordered_json a = {{"score", 1}}, b = {{"score", 2}};

  SaveStore store(folder.string());
  ASSERT_EQ(store.Write("Data", a), SaveStatus::Ok);
  ASSERT_EQ(store.Write("Data", a), SaveStatus::Ok);
  EXPECT_EQ(renames, 1) << "the same value again writes nothing";
  ASSERT_EQ(store.Write("Data", b), SaveStatus::Ok);
  EXPECT_EQ(renames, 2);
  EXPECT_EQ(Text(folder / "Data.json"), b.dump());

  // Changed behind the store's back (same size too): written again.
  std::ofstream(folder / "Data.json", std::ios::binary | std::ios::trunc) << a.dump();
  ASSERT_EQ(store.Write("Data", b), SaveStatus::Ok);
  EXPECT_EQ(renames, 3);
  EXPECT_EQ(Text(folder / "Data.json"), b.dump());

  // A fresh store has read nothing: it writes; once it has read the file, the same value is
  // not written again.
  SaveStore other(folder.string());
  ASSERT_EQ(other.Write("Data", b), SaveStatus::Ok);
  EXPECT_EQ(renames, 4);
  SaveStore reader(folder.string());
  ASSERT_TRUE(reader.Read("Data").ok());
  ASSERT_EQ(reader.Write("Data", b), SaveStatus::Ok);
  EXPECT_EQ(renames, 4);
  // A temporary file left by a write cut short goes even when nothing needs writing.
  std::ofstream(folder / "Data.json.tmp") << "{\"sc";
  ASSERT_EQ(reader.Write("Data", b), SaveStatus::Ok);
  EXPECT_EQ(renames, 4);
  EXPECT_FALSE(fs::exists(folder / "Data.json.tmp"));
  // Deleted: written again.
  ASSERT_EQ(reader.Delete("Data"), SaveStatus::Ok);
  ASSERT_EQ(reader.Write("Data", b), SaveStatus::Ok);
  EXPECT_EQ(renames, 5);
  EXPECT_EQ(Text(folder / "Data.json"), b.dump());

  SaveStore::BeforeRenameHook() = nullptr;
  fs::remove_all(folder);
}

}  // namespace
