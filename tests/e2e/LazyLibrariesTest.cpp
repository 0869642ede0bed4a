// The real binary loads OpenAL only when something is to be heard: a one-frame headless run (the
// start-up that tools/bench_startup.sh times) never maps it, a run that plays sounds does.
#include <gtest/gtest.h>

#include <string>

#include "support/Files.h"

namespace {

// The shared libraries the dynamic loader reports loading (glibc's LD_DEBUG=libs) during a run.
std::string LoadedLibraries(const support::ScratchDir& scratch, const std::string& args) {
  const std::string log = (scratch.path() / "libs.txt").string();
  const std::string saves = (scratch.path() / "saves").string();
  const std::string cmd = "ALSOFT_DRIVERS=null LD_DEBUG=libs '" SILKLOOP_BINARY "' --headless --save-dir '" + saves +
                          "' " + args + " >/dev/null 2>'" + log + "'";
  EXPECT_EQ(support::Shell(cmd), 0) << cmd;
  return support::ReadFile(log);
}

TEST(LazyLibraries, OpenAlIsLoadedOnlyWhenSomethingPlays) {
  support::ScratchDir scratch{"silkloop-lazy-libs"};
  ASSERT_FALSE(scratch.path().empty());
  const std::string quiet = LoadedLibraries(scratch, "--frames 1");
  ASSERT_NE(quiet.find("libSDL2"), std::string::npos) << "the loader reports what it loads";
  EXPECT_EQ(quiet.find("libopenal"), std::string::npos);

  const std::string played = LoadedLibraries(scratch, "--frames 600 --autoplay --scene SurvivalScene");
  EXPECT_NE(played.find("libopenal"), std::string::npos) << "the first sound loads it";
}

}  // namespace
