// End-to-end runs of the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// Each test starts the built program through the shell and judges it by its exit code, its two
// output streams and the files it leaves behind. Write puts an input script into the test's
// scratch folder, and Run redirects the program's output to files there and reads them back into a
// Result. Where the game's state matters, the test asks for a JSON dump and parses it after
// checking that the run exited with 0. Repeatability is checked by running the same arguments
// twice and comparing the dumps as text.
struct Result {
  int code = -1;
  std::string out, err;
};

// The order of the members matters: dir is initialised from scratch, so scratch must be declared
// first. GoogleTest builds a new fixture for each test, so runs starts at 0 every time.
struct Binary : ::testing::Test {
  support::ScratchDir scratch{"silkloop-e2e"};
  fs::path dir = scratch.path();
  int runs = 0;

  // `env` is a prefix such as "env -u DISPLAY"; arguments are passed through the shell as is.
  Result Run(const std::string& args, const std::string& env = "") {
    // Both files are overwritten by the next Run in the same test, which is why Result carries
    // copies of the text and not paths.
    fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    // Each run saves into its own folder, so runs never load each other's progress.
    std::string saves = (dir / ("saves" + std::to_string(runs++))).string();
    // The save folder is set in front of env, so a prefix such as "env -u DISPLAY" passes it on to
    // the binary. A --save-dir in args is how a test makes two runs share their progress. Paths
    // are wrapped in single quotes, so they must not contain one themselves.
    std::string cmd = "SILKLOOP_SAVE_DIR='" + saves + "' " + env + " '" SILKLOOP_BINARY "' " + args + " >'" +
                      out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(cmd.c_str());
    Result r;
    // std::system returns a wait status, not an exit code. If the shell did not exit normally the
    // code is -1, which matches neither the 0 nor the 2 the tests expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = support::ReadFile(out);
    r.err = support::ReadFile(err);
    return r;
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the script is completely
    // written before its path is handed out.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
};

TEST_F(Binary, HeadlessDumpHasTheContractKeysAndRepeatsByteForByte) {
  std::string script = Write("play.txt",
                             "# drag across the arena\n"
                             "10 wdown 0 0\n"
                             "20 wmove 1.5 -2.25\n"
                             "30 wup 1.5 -2.25\n"
                             "40 down 100 200\n"
                             "41 up 100 200\n");
  // The string ends with an open --dump-state, so that each run can append its own quoted file
  // name.
  std::string common = "--headless --scene SurvivalScene --frames 120 --seed 7 --input '" + script + "' --dump-state ";
  Result a = Run(common + "'" + (dir / "a.json").string() + "'");
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_NE(a.out.find("seed 7"), std::string::npos);
  Result b = Run(common + "'" + (dir / "b.json").string() + "'");
  ASSERT_EQ(b.code, 0) << b.err;
  std::string textA = support::ReadFile(dir / "a.json");
  EXPECT_EQ(textA, support::ReadFile(dir / "b.json"));

  auto dump = nlohmann::ordered_json::parse(textA);
  std::vector<std::string> keys;
  for (auto it = dump.begin(); it != dump.end(); ++it) keys.push_back(it.key());
  // With at least ten keys, the first five and the last five are valid ranges that do not overlap.
  ASSERT_GE(keys.size(), 10u);
  // ordered_json keeps the keys in the order of the file, so this checks their order too. Keys
  // between the two groups of five are left free.
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
            (std::vector<std::string>{"frame", "time", "unscaledTime", "timeScale", "scene"}));
  EXPECT_EQ(std::vector<std::string>(keys.end() - 5, keys.end()),
            (std::vector<std::string>{"liveCamera", "visiblePanels", "objects", "labels", "warnings"}));
  EXPECT_EQ(dump["frame"], 120);
  EXPECT_EQ(dump["scene"], "SurvivalScene");
  // 120 frames in 2.0 seconds means a default step of 1/60 s.
  EXPECT_DOUBLE_EQ(dump["unscaledTime"].get<double>(), 2.0);
  bool staticCamera = false;
  for (auto& o : dump["objects"]) staticCamera = staticCamera || o["tag"] == "Camera_Static";
  EXPECT_TRUE(staticCamera);
}

TEST_F(Binary, ScriptedShotsShowTheSpiderAndItsWebInTheDump) {
  // After the fly-in, drag down-left and release: the spider flies up-right to a wall, and the
  // web runs from where it stood to where it lands.
  std::string script = Write("shot.txt",
                             "30 wdown 0 0\n"
                             "32 wmove -0.5 -0.5\n"
                             "33 wup -0.6 -0.4\n");
  fs::path dumpPath = dir / "shot.json";
  Result r = Run("--headless --scene SurvivalScene --frames 90 --input '" + script + "' --dump-state '" +
                 dumpPath.string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  auto dump = nlohmann::ordered_json::parse(support::ReadFile(dumpPath));
  // Indexing a missing key adds a null here, so a dump without a spider stops the test at this
  // line with a plain failure.
  ASSERT_TRUE(dump["spider"].is_object());
  const auto& spider = dump["spider"];
  EXPECT_FALSE(spider["flying"].get<bool>());
  EXPECT_DOUBLE_EQ(spider["scale"].get<double>(), 0.05);
  // It stands just inside one of the walls (their inner faces are at +-2.42).
  double x = spider["x"].get<double>(), y = spider["y"].get<double>();
  // The larger of the two distances counts, because the spider may land on a side wall or on the
  // top one. The limit of 2.3 leaves 0.12 between the spider's centre and the wall's inner face.
  EXPECT_GT(std::max(std::abs(x), std::abs(y)), 2.3) << x << ", " << y;
  EXPECT_GT(x, 0.0);
  EXPECT_GT(y, 0.0);
  const auto& points = dump["web"]["points"];
  ASSERT_GE(points.size(), 2u);
  EXPECT_NEAR(points[0][0].get<double>(), 0.0, 1e-3);
  EXPECT_NEAR(points[0][1].get<double>(), 0.0, 1e-3);
  EXPECT_TRUE(dump["web"]["enclosure"].is_array());
  EXPECT_EQ(dump["gameManagerData"].size(), 26u);  // the design's 20 fields and the 6 comfort settings
  EXPECT_TRUE(dump["warnings"].empty()) << dump["warnings"].dump();
}

TEST_F(Binary, BackgroundWritesTheSixSavesAndTheNextStartLoadsThem) {
  fs::path saves = dir / "progress";
  std::string script = Write("bg.txt", "10 background\n");
  // Both runs name the same --save-dir, since the folders Run sets up by default differ from run
  // to run. The background event comes at 10, well before the 20 frames are over.
  Result first = Run("--headless --frames 20 --save-dir '" + saves.string() + "' --input '" + script + "'");
  ASSERT_EQ(first.code, 0) << first.err;
  for (const char* root : {"PlayerChromasData", "PlayerSkinsData", "GameManagerData", "StarSistemData",
                           "AchievementsManagerData", "AchievementsValues"})
    EXPECT_TRUE(fs::exists(saves / (std::string(root) + ".json"))) << root;

  auto record = nlohmann::ordered_json::parse(support::ReadFile(saves / "GameManagerData.json"));
  EXPECT_EQ(record.begin().key(), "levelIndexUnlockedMax");
  // The edited value shows that the second run really read the file: a fresh record would not hold
  // 77.
  record["bestScore"] = 77;
  record.erase("diamondsCounter");  // a missing key takes the record's default
  std::ofstream(saves / "GameManagerData.json") << record.dump();

  fs::path dumpPath = dir / "second.json";
  Result second =
      Run("--headless --frames 5 --save-dir '" + saves.string() + "' --dump-state '" + dumpPath.string() + "'");
  ASSERT_EQ(second.code, 0) << second.err;
  auto dump = nlohmann::ordered_json::parse(support::ReadFile(dumpPath));
  EXPECT_EQ(dump["gameManagerData"]["bestScore"], 77);
  EXPECT_EQ(dump["gameManagerData"]["diamondsCounter"], 0);
}

TEST_F(Binary, MalformedArgumentsExitTwoNamingTheArgument) {
  // Each pair holds the arguments and the text the error must contain. For the unknown scene that
  // is the value, not the option.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--headless --frames 0", "--frames"},  {"--headless --frames", "--frames"}, {"--window 540by960", "--window"},
      {"--scene NoSuchScene", "NoSuchScene"}, {"--headless --dt fast", "--dt"},    {"--headless --seed -3", "--seed"},
      {"--headless --wobble", "--wobble"},
  };
  for (const auto& [args, name] : cases) {
    Result r = Run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find(name), std::string::npos) << args << " -> " << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << "usage hint for " << args;
  }
}

TEST_F(Binary, MalformedScriptExitsTwoNamingTheLineBeforeRunning) {
  // The leading numbers go 1, 5, 3, so the third line steps back, and the error must point to it
  // as path:3:.
  std::string script = Write("bad.txt", "1 down 10 10\n5 up 10 10\n3 move 1 1\n");
  fs::path dump = dir / "never.json";
  Result r = Run("--headless --input '" + script + "' --dump-state '" + dump.string() + "'");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(script + ":3:"), std::string::npos) << r.err;
  // A run that starts prints its seed and writes its dump at the end, so the absence of both shows
  // that the script was rejected first.
  EXPECT_FALSE(fs::exists(dump));
  EXPECT_EQ(r.out.find("seed"), std::string::npos) << "nothing ran";
}

TEST_F(Binary, ListControlsPrintsOnlyNames) {
  Result r = Run("--headless --scene SurvivalScene --list-controls");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.find('['), std::string::npos) << "no log lines on standard output: " << r.out;
}

TEST_F(Binary, ChaosRunRepeatsBySeedAndReportsMemoryEachMinute) {
  // 0.1 s frames: 600 frames a minute of game time.
  const std::string common =
      "--headless --scene SurvivalScene --autoplay --chaos --report-memory --dt 0.1 --frames 1300 "
      "--seed 11 --dump-state ";
  Result a = Run(common + "'" + (dir / "a.json").string() + "'");
  ASSERT_EQ(a.code, 0) << a.err;
  Result b = Run(common + "'" + (dir / "b.json").string() + "'");
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(support::ReadFile(dir / "a.json"), support::ReadFile(dir / "b.json"));

  std::istringstream lines(a.out);
  std::string line, summary;
  std::vector<long long> frames;
  while (std::getline(lines, line)) {
    // rfind with position 0 looks only at the start of the line, so it works as a "starts with"
    // test.
    if (line.rfind("summary:", 0) == 0) summary = line;
    if (line.rfind("memory:", 0) != 0) continue;
    int minute = 0;
    long long frame = 0, rss = 0, peak = 0, heap = 0;
    // sscanf returns how many values it converted, so anything but 5 means that the line's format
    // has changed or been cut short.
    ASSERT_EQ(std::sscanf(line.c_str(), "memory: minute %d frame %lld rss_kb %lld peak_kb %lld heap_kb %lld", &minute,
                          &frame, &rss, &peak, &heap),
              5)
        << line;
    // The frame is stored only after this check, so the size is the number of earlier memory
    // lines: 0 at the first line, which must say minute 1.
    EXPECT_EQ(minute, static_cast<int>(frames.size()) + 1) << line;
    EXPECT_GT(rss, 0) << line;
    EXPECT_GE(peak, rss) << line;
    frames.push_back(frame);
  }
  EXPECT_EQ(frames, (std::vector<long long>{600, 1200}));
  EXPECT_NE(summary.find("shots "), std::string::npos) << summary;
  EXPECT_NE(summary.find("backgrounds "), std::string::npos) << summary;
  EXPECT_NE(b.out.find(summary), std::string::npos) << "the same summary for the same seed";
}

TEST_F(Binary, WithoutADisplayFallsBackToAHeadlessAutoplayRun) {
  // Removing the variables inside the command leaves the test process's own environment as it was.
  Result r = Run("--frames 30", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("No display found: running a headless autoplay run instead."), std::string::npos) << r.out;
  // 30 frames at the default 1/60 s make the 0.50 seconds.
  EXPECT_NE(r.out.find("summary: 30 frames, 0.50 game seconds"), std::string::npos) << r.out;
}

}  // namespace
