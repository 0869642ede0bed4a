// The game's script verbs and dump sections, through the real binary: `score` reaches the
// score and its label, `spawn` places a template, the dump lists the frame's sounds and the
// cameras with their priorities.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

nlohmann::json RunAndDump(const fs::path& dir, const std::string& script, int frames) {
  fs::create_directories(dir);
  std::ofstream(dir / "s.txt") << script;
  const fs::path dump = dir / "d.json";
  std::string cmd = "'" SILKLOOP_BINARY "' --headless --scene SurvivalScene --frames " + std::to_string(frames) +
                    " --save-dir '" + (dir / "saves").string() + "' --input '" + (dir / "s.txt").string() +
                    "' --dump-state '" + dump.string() + "' >/dev/null 2>'" + (dir / "err.txt").string() + "'";
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

struct ScriptVerbsRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() /
                 ("silkloop-verbs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ScriptVerbsRun, ScoreAndSpawnGoThroughTheGame) {
  auto d = RunAndDump(dir,
                      "40 score 12\n"
                      "41 score 20\n"
                      "42 spawn EnemyDasher 1.25 -1\n"
                      "43 spawn NoSuchThing 0 0\n",
                      44);
  ASSERT_FALSE(d.is_discarded());
  EXPECT_EQ(d["gameManagerData"]["score"], 32);
  EXPECT_EQ(d["labels"]["HUD/Score"], "32");
  bool placed = false;
  for (const auto& o : d["objects"])
    placed = placed || (o["path"] == "EnemyDasher" && std::abs(o["x"].get<double>() - 1.25) < 0.2);
  EXPECT_TRUE(placed);
  ASSERT_EQ(d["warnings"].size(), 1u) << d["warnings"].dump();
  EXPECT_NE(d["warnings"][0].get<std::string>().find("s.txt:4: spawn: no template named 'NoSuchThing'"),
            std::string::npos);
}

TEST_F(ScriptVerbsRun, TheDumpListsThisFramesSoundsAndTheCameraPriorities) {
  // A shot after the fly-in: the release plays the flight sound in that frame only.
  const std::string shot = "30 wdown 0 0\n32 wmove -0.5 -0.5\n33 wup -0.6 -0.4\n";
  auto atShot = RunAndDump(dir / "a", shot, 33);
  ASSERT_FALSE(atShot.is_discarded());
  ASSERT_EQ(atShot["sounds"].size(), 1u) << atShot["sounds"].dump();
  EXPECT_EQ(atShot["sounds"][0]["name"], "PlayerMoving");
  EXPECT_GE(atShot["sounds"][0]["pitch"].get<double>(), 1.05);
  EXPECT_LE(atShot["sounds"][0]["pitch"].get<double>(), 1.35);
  EXPECT_TRUE(atShot["sounds"][0]["volume"].is_number());
  auto later = RunAndDump(dir / "b", shot, 34);
  EXPECT_TRUE(later["sounds"].empty()) << later["sounds"].dump();

  // The release gives the zoomed camera the lead again; the priorities say by how much.
  int zoomed = 0, wide = 0;
  for (const auto& c : atShot["cameras"]) {
    if (c["tag"] == "Camera_Zoomed") zoomed = c["priority"];
    if (c["tag"] == "Camera_UnZoomed") wide = c["priority"];
  }
  EXPECT_EQ(zoomed - wide, 1);
}

}  // namespace
