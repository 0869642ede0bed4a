// The game at 1 x 1 pixel: the real binary with --window 1x1 (headless with a screenshot, and
// in a window on SDL's off-screen driver), a window shrunk to 1 x 1 under Xvfb while it plays
// (skipped where there is no Xvfb), and window sizes the command line must refuse. Every run
// must exit cleanly and leave the spider, its web and every object finite and in place.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/Files.h"

namespace inputedges {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Window runs open Mesa's GL driver, which keeps a few allocations to process exit; under the
// leak checker those are not the game's.
const std::string kNoDriverLeakCheck = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";

// The arena's walls lie on the lines x, y = +-2.5.
constexpr double kArenaReach = 2.5;

class TinyWindow : public ::testing::Test {
 protected:
  support::ScratchDir scratch{"silkloop-tiny-window"};
  fs::path dir = scratch.path();

  std::string Script() {
    std::ofstream out(dir / "edges.txt");
    int f = 20;
    for (const char* p : {"0 0", "1079 0", "0 1919", "1079 1919", "-1000000 5", "1000000000 -1000000000"}) {
      out << f << " down " << p << "\n" << f + 3 << " move 540 960\n" << f + 5 << " up " << p << "\n";
      f += 6;
    }
    for (int i = 0; i < 120; ++i) out << f + i << " down " << i * 37 % 1080 << " 0\n" << f + i << " up 1079 1919\n";
    out << f + 130 << " wdown 0 0\n" << f + 132 << " wup 0 1\n";
    return (dir / "edges.txt").string();
  }

  /// The dump at the end of a run: every number finite (a NaN is written as null), the spider
  /// and web in the arena, or the spider gone with the run's continue or dead panel up.
  static void ExpectSaneDump(const std::string& text) {
    json d = json::parse(text, nullptr, false);
    ASSERT_FALSE(d.is_discarded()) << "the dump is not JSON";
    if (d["spider"].is_null()) {
      std::string panels = d["visiblePanels"].dump();
      EXPECT_TRUE(panels.find("ContinuePanel") != std::string::npos || panels.find("DeadPanel") != std::string::npos)
          << "no spider and no end-of-run panel: " << panels;
    } else {
      for (const char* k : {"x", "y"}) {
        ASSERT_TRUE(d["spider"][k].is_number()) << k;
        EXPECT_LE(std::fabs(d["spider"][k].get<double>()), kArenaReach) << k;
      }
    }
    for (const json& p : d["web"]["points"])
      EXPECT_LE(std::max(std::fabs(p[0].get<double>()), std::fabs(p[1].get<double>())), kArenaReach);
    ASSERT_FALSE(d["objects"].empty());
    for (const json& o : d["objects"])
      for (const char* k : {"x", "y", "rotation", "scaleX", "scaleY"})
        ASSERT_TRUE(o[k].is_number()) << o["path"] << " " << k << " is " << o[k].dump();
  }

  int Run(const std::string& env, const std::string& args) {
    return support::Shell(env + " '" SILKLOOP_BINARY "' " + args + " --save-dir '" + (dir / "saves").string() + "' >'" +
                          (dir / "out.txt").string() + "' 2>&1");
  }
};

TEST_F(TinyWindow, HeadlessAtOnePixelDrawsAndPlays) {
  std::string dump = (dir / "dump.json").string();
  ASSERT_EQ(Run("", "--headless --scene SurvivalScene --window 1x1 --frames 400 --input '" + Script() +
                        "' --screenshot '" + (dir / "shot.png").string() + "' --dump-state '" + dump + "'"),
            0)
      << support::ReadFile(dir / "out.txt");
  EXPECT_TRUE(fs::exists(dir / "shot.png"));
  ExpectSaneDump(support::ReadFile(dump));
}

TEST_F(TinyWindow, AWindowOfOnePixelOnTheOffscreenDriver) {
  std::string dump = (dir / "dump.json").string();
  int code = Run("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + kNoDriverLeakCheck,
                 "--scene SurvivalScene --window 1x1 --frames 200 --dt 0.0166667 --input '" + Script() +
                     "' --dump-state '" + dump + "'");
  if (code == 0 && support::ReadFile(dir / "out.txt").find("No display found") != std::string::npos)
    GTEST_SKIP() << "SDL has no off-screen video driver here";
  ASSERT_EQ(code, 0) << support::ReadFile(dir / "out.txt");
  ExpectSaneDump(support::ReadFile(dump));
}

TEST_F(TinyWindow, ShrunkToOnePixelWhilePlayingUnderXvfb) {
  int code = support::Shell("bash '" SILKLOOP_SOURCE_DIR "/tests/e2e/tiny_window.sh' '" SILKLOOP_BINARY "' '" +
                            dir.string() + "' >'" + (dir / "script.txt").string() + "' 2>&1");
  if (code == 77) GTEST_SKIP() << "no Xvfb or xdotool on this machine";
  ASSERT_EQ(code, 0) << support::ReadFile(dir / "script.txt") << support::ReadFile(dir / "game.log");
  ExpectSaneDump(support::ReadFile(dir / "dump.json"));
}

TEST_F(TinyWindow, SizesBelowOnePixelAreRefused) {
  for (const char* size : {"0x0", "1x0", "0x1", "-1x5"}) {
    EXPECT_EQ(Run("", std::string("--headless --frames 1 --window ") + size), 2) << size;
    EXPECT_NE(support::ReadFile(dir / "out.txt").find("--window"), std::string::npos) << size;
  }
}

}  // namespace
}  // namespace inputedges
