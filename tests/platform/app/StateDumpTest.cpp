/*
 * Checks the JSON snapshot of a World: its key order, its rounding and how it is written to disk.
 * Each test builds a small scene, steps it once and then compares the result of Build, or the file
 * made by Write, with exact text or keys. Extra sections are callbacks registered on StateDump
 * itself rather than on a world, so the fixture clears them around each test to keep one test's
 * sections out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/StateDump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;
using nlohmann::ordered_json;

namespace {

struct DumpFixture : ::testing::Test {
  World world;
  void SetUp() override {
    StateDump::ClearSections();
    Log::ClearWarnings();
  }
  void TearDown() override { StateDump::ClearSections(); }
};

// ordered_json iterates in insertion order, so the returned names show the order in which the dump
// was built; a plain json object would sort them and hide a change.
std::vector<std::string> Keys(const ordered_json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

TEST_F(DumpFixture, KeysComeInTheFixedOrderWithSectionsInRegistrationOrder) {
  StateDump::AddSection("spider", [] { return ordered_json{{"x", 1}}; });
  StateDump::AddSection("web", [] { return ordered_json{{"points", 0}}; });
  StateDump::AddSection("spider", [] { return ordered_json{{"x", 2}}; });  // replaced in place
  world.Step(1 / 60.f);
  ordered_json d = StateDump::Build(world);
  EXPECT_EQ(Keys(d),
            (std::vector<std::string>{"frame", "time", "unscaledTime", "timeScale", "scene", "spider", "web", "cameras",
                                      "liveCamera", "visiblePanels", "objects", "labels", "warnings"}));
  EXPECT_EQ(d["spider"]["x"], 2);
  EXPECT_EQ(d["frame"], 1);
}

TEST_F(DumpFixture, ListsActiveObjectsInCreationOrderWithRoundedWorldValues) {
  GameObject* web = GameObject::Create("Web");
  web->tag = "WebTag";
  web->transform().SetPosition({1.23456789f, -0.00001f});
  GameObject* ps = GameObject::Create("PS", &web->transform());
  ps->SetLayer("Walls");
  ps->transform().localPosition = {1.0f, 0.0f};
  ps->transform().localScale = {2.0f, 0.5f};
  ps->transform().localRotation = 33.333333f;
  // An inactive object is left out of the dump, so only two of the three objects created here are
  // expected.
  GameObject::Create("Off")->SetActive(false);
  world.SetTimeScale(0.333333f);
  world.Step(1 / 3.f);
  StateDump::AddSection("nested", [] {
    // Covers the rounding inside nested values: 0.123449 becomes 0.1234, -0.00004 becomes 0.0
    // without a sign, NaN becomes null because JSON has no such number, and the integer 7 stays an
    // integer.
    return ordered_json{{"e", 2.718281828}, {"list", {0.123449, -0.00004, NAN}}, {"n", 7}};
  });
  Log::Warning("something odd");

  ordered_json d = StateDump::Build(world);
  ASSERT_EQ(d["objects"].size(), 2u);
  const ordered_json& a = d["objects"][0];
  EXPECT_EQ(Keys(a), (std::vector<std::string>{"path", "tag", "layer", "x", "y", "rotation", "scaleX", "scaleY"}));
  EXPECT_EQ(a["path"], "Web");
  EXPECT_EQ(a["tag"], "WebTag");
  EXPECT_EQ(a["layer"], "Default");
  const ordered_json& b = d["objects"][1];
  EXPECT_EQ(b["path"], "Web/PS");
  EXPECT_EQ(b["layer"], "Walls");
  // Serialised text, since "byte-identical" is the promise.
  EXPECT_EQ(a["x"].dump(), "1.2346");
  EXPECT_EQ(a["y"].dump(), "0.0");  // no -0
  // The sum is rounded, not its parts: the parent's 1.23456789 plus the local 1.0 is 2.23456789,
  // which gives 2.2346.
  EXPECT_EQ(b["x"].dump(), "2.2346");
  EXPECT_EQ(b["rotation"].dump(), "33.3333");
  EXPECT_EQ(b["scaleY"].dump(), "0.5");
  EXPECT_EQ(d["timeScale"].dump(), "0.3333");
  EXPECT_EQ(d["time"].dump(), "0.1111");  // 1/3 s at the scale latched when the frame began
  EXPECT_EQ(d["nested"].dump(), R"({"e":2.7183,"list":[0.1234,0.0,null],"n":7})");
  EXPECT_EQ(d["warnings"], ordered_json::array({"something odd"}));
}

TEST_F(DumpFixture, WritesAtomicallyCreatingTheFolder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("silkloop-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Clears leftovers of an earlier run, since the entry count below must see only what this test
  // wrote.
  fs::remove_all(dir);
  fs::path file = dir / "sub" / "state.json";
  GameObject::Create("A");
  world.Step(1 / 60.f);
  std::string error;
  ASSERT_TRUE(StateDump::Write(world, file.string(), &error)) << error;
  ASSERT_TRUE(StateDump::Write(world, file.string(), &error)) << error;  // replaces the old one
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The world is not stepped after the write, so building again must give the same text; the file
  // adds a two-space indent and a final newline.
  EXPECT_EQ(text.str(), StateDump::Build(world).dump(2) + "\n");
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "sub")) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file left behind";
  fs::remove_all(dir);

  // Folders cannot be created under /proc, even by root, so this write fails for every user, and
  // the error must name the path.
  EXPECT_FALSE(StateDump::Write(world, "/proc/no/such/place.json", &error));
  EXPECT_NE(error.find("/proc/no/such/place.json"), std::string::npos);
}

}  // namespace
