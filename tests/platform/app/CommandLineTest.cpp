/*
 * Feeds argument lists to the command-line parser and checks the settings or the error that comes
 * back. Accepted lists are paired with a function that inspects the parsed settings, refused ones
 * with a fragment the error must contain. Parsing needs no world or window, because scene names
 * and the environment's save folder are passed in.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using platform::AppSettings;
using platform::CommandLine;

namespace {

// A scene argument is checked against this list, which is why "GameScene" is refused below.
const std::vector<std::string> kScenes{"MenuScene", "SurvivalScene"};

// One accepted argument list, with the checks to make on its settings.
struct Good {
  std::vector<std::string> args;
  std::function<void(const AppSettings&)> check;
};

TEST(CommandLine, AcceptsEveryOptionOfTheContract) {
  const std::vector<Good> cases = {
      {{},
       [](const AppSettings& s) {
         EXPECT_TRUE(s.scene.empty());
         EXPECT_FALSE(s.headless);
         // Zero here, and for dt, means that no value was given. It cannot be mistaken for a real
         // one, since both options refuse a written 0.
         EXPECT_EQ(s.frames, 0);
         EXPECT_EQ(s.dt, 0.0f);
         EXPECT_EQ(s.seed, 1u);
         EXPECT_EQ(s.windowWidth, 540);
         EXPECT_EQ(s.windowHeight, 960);
         EXPECT_FALSE(s.chaos);
         EXPECT_FALSE(s.reportMemory);
       }},
      {{"--scene", "SurvivalScene", "--window", "720x1280", "--fullscreen"},
       [](const AppSettings& s) {
         EXPECT_EQ(s.scene, "SurvivalScene");
         EXPECT_EQ(s.windowWidth, 720);
         EXPECT_EQ(s.windowHeight, 1280);
         EXPECT_TRUE(s.fullscreen);
       }},
      {{"--headless", "--frames", "120", "--dt", "0.02", "--seed", "18446744073709551615", "--input", "a.txt",
        "--autoplay", "--save-dir", "/tmp/s", "--screenshot", "p.png", "--dump-state", "d.json"},
       [](const AppSettings& s) {
         EXPECT_TRUE(s.headless);
         EXPECT_EQ(s.frames, 120);
         EXPECT_FLOAT_EQ(s.dt, 0.02f);
         // The largest 64-bit value must come through whole, which a signed or floating-point step
         // on the way would spoil.
         EXPECT_EQ(s.seed, 18446744073709551615u);
         EXPECT_EQ(s.inputFile, "a.txt");
         EXPECT_TRUE(s.autoplay);
         EXPECT_EQ(s.saveDir, "/tmp/s");
         EXPECT_EQ(s.screenshotFile, "p.png");
         EXPECT_EQ(s.dumpStateFile, "d.json");
       }},
      {{"--headless", "--list-controls", "--seed", "0"},
       [](const AppSettings& s) {
         EXPECT_TRUE(s.listControls);
         EXPECT_EQ(s.seed, 0u);
       }},
      {{"--frames=7", "--frames", "9", "--window=1X2"},
       [](const AppSettings& s) {
         EXPECT_EQ(s.frames, 9);  // the last one wins
         // This size was given as "1X2" after an equals sign: both the joined form and a capital X
         // are accepted.
         EXPECT_EQ(s.windowWidth, 1);
         EXPECT_EQ(s.windowHeight, 2);
       }},
      {{"--help"}, [](const AppSettings& s) { EXPECT_TRUE(s.help); }},
      {{"--headless", "--chaos", "--autoplay", "--report-memory"},
       [](const AppSettings& s) {
         EXPECT_TRUE(s.chaos);  // the order of the two does not matter
         EXPECT_TRUE(s.autoplay);
         EXPECT_TRUE(s.reportMemory);
       }},
  };
  for (const Good& c : cases) {
    auto r = CommandLine::Parse(c.args, kScenes);
    // Must be an assertion that ends the test, because the next line dereferences the settings and
    // a failed parse has none to offer.
    ASSERT_TRUE(r.ok()) << r.error;
    c.check(*r.settings);
  }
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
  // One refused argument list, with the text that its message has to include.
  struct Bad {
    std::vector<std::string> args;
    std::string mustContain;
  };
  // Besides malformed text, the list covers a few less obvious cases: an option followed by
  // another option has no value, so "--headless" is not taken as a frame count; 99999999999 does
  // not fit the range of a frame count; and "--chaos" is refused without "--autoplay".
  const std::vector<Bad> cases = {
      {{"--bogus"}, "'--bogus'"},
      {{"stray"}, "'stray'"},
      {{"--frames"}, "--frames: missing value"},
      {{"--frames", "--headless"}, "--frames: missing value"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames", "12.5"}, "--frames"},
      {{"--frames", "99999999999"}, "--frames"},
      {{"--frames="}, "--frames: empty value"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "-0.1"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "1/60"}, "--dt"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "abc"}, "--seed"},
      {{"--window", "540"}, "--window"},
      {{"--window", "540x"}, "--window"},
      {{"--window", "0x960"}, "--window"},
      {{"--window", "540x960x2"}, "--window"},
      {{"--scene", "GameScene"}, "--scene: no scene named 'GameScene'"},
      {{"--scene"}, "--scene: missing value"},
      {{"--input"}, "--input"},
      {{"--save-dir"}, "--save-dir"},
      {{"--screenshot"}, "--screenshot"},
      {{"--dump-state"}, "--dump-state"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--headless", "--chaos"}, "--chaos: needs --autoplay"},
      {{"--autoplay", "--chaos=1"}, "--chaos: takes no value"},
      {{"--report-memory=yes"}, "--report-memory: takes no value"},
  };
  for (const Bad& c : cases) {
    auto r = CommandLine::Parse(c.args, kScenes);
    EXPECT_FALSE(r.ok()) << c.args[0];
    // A fragment is compared instead of the full text, so the wording can change as long as the
    // faulty argument is still named.
    EXPECT_NE(r.error.find(c.mustContain), std::string::npos) << "error: " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
  }
}

// The third parameter is the folder from the environment. It is used when no flag is given, and
// the flag wins when both are present.
TEST(CommandLine, SaveDirFlagOverridesTheEnvironment) {
  EXPECT_EQ(CommandLine::Parse({}, kScenes, "/env/dir").settings->saveDir, "/env/dir");
  EXPECT_EQ(CommandLine::Parse({"--save-dir", "/flag"}, kScenes, "/env/dir").settings->saveDir, "/flag");
}

}  // namespace
