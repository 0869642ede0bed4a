// --fullscreen where no window manager resizes windows (Xvfb): the window must really cover the
// screen and the picture be laid out for that size; F11 and Alt+Return go back to the --window
// size and to fullscreen again; a real Escape key pauses the run. Skipped where there is no Xvfb.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Files.h"

namespace e2etest {
namespace {

// Width and height from a PNG's header.
std::string PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "none";
  auto be = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           uint32_t{header[at + 3]};
  };
  return std::to_string(be(16)) + "x" + std::to_string(be(20));
}

TEST(FullscreenWindow, CoversTheScreenWithoutAWindowManagerAndTogglesWithF11AndAltReturn) {
  support::ScratchDir scratch{"silkloop-fullscreen"};
  const auto& dir = scratch.path();
  int code = support::Shell("bash '" SILKLOOP_SOURCE_DIR "/tests/e2e/fullscreen_window.sh' '" SILKLOOP_BINARY "' '" +
                            dir.string() + "' >'" + (dir / "steps.txt").string() + "' 2>&1");
  if (code == 77) GTEST_SKIP() << "no Xvfb or xdotool on this machine";
  const std::string steps = support::ReadFile(dir / "steps.txt");
  ASSERT_EQ(code, 0) << steps << support::ReadFile(dir / "game.log");
  EXPECT_NE(steps.find("start 1280x1024"), std::string::npos) << steps;
  EXPECT_NE(steps.find("f11 540x960"), std::string::npos) << steps;
  EXPECT_NE(steps.find("altreturn 1280x1024"), std::string::npos) << steps;
  // The last frame was drawn for the window it was shown in.
  EXPECT_EQ(PngSize(dir / "last.png"), "1280x1024");
  // The Escape key paused the run: time stands still at the end.
  const auto state = nlohmann::json::parse(support::ReadFile(dir / "state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object()) << support::ReadFile(dir / "game.log");
  EXPECT_EQ(state.value("timeScale", -1.0), 0.0);
}

}  // namespace
}  // namespace e2etest
