/*
 * Runs the application headless through App::Run and checks exit codes, frame counts and the files
 * it writes. A scene with one Counter component notes what happens during a run in a global
 * record, which the tests read after App::Run has returned and its world has been shut down. The
 * exit codes tell the outcomes apart: 0 for a finished run, 2 for bad arguments or a bad script,
 * and 1 when a screenshot could not be written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/App.h"
#include "platform/app/AppSettings.h"
#include "platform/app/StateDump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// What the counting scene saw during the last run.
struct Seen {
  int updates = 0;
  int quits = 0;
  int destroys = 0;
  int pressedFrames = 0;
  uint32_t firstRandom = 0;
  uint64_t lastFrame = 0;
};
Seen gSeen;

struct Counter : Component {
  // Takes a number as soon as the scene is built, so it can be compared with the first one from a
  // generator seeded by hand.
  void Awake() override { gSeen.firstRandom = Random::NextU32(); }
  void Update() override {
    ++gSeen.updates;
    gSeen.lastFrame = world().clock().frameCount;
    if (world().input().pressedThisFrame()) ++gSeen.pressedFrames;
  }
  void OnApplicationQuit() override { ++gSeen.quits; }
  void OnDestroy() override { ++gSeen.destroys; }
};

// Sends a press and a release in the same poll, so each frame counts as one with a press.
struct Bot : PointerSource {
  void Poll(World&, std::vector<PointerEvent>& out) override {
    out.push_back({PointerEvent::Type::Down, {1, 1}});
    out.push_back({PointerEvent::Type::Up, {1, 1}});
  }
};

struct AppRun : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    World::RegisterScene("AppCountScene", [] { GameObject::Create("Counter")->AddComponent<Counter>(); });
    gSeen = {};
    // The folder carries the test's name, so files of different tests do not mix.
    dir = fs::temp_directory_path() /
          ("silkloop-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The bot factory and the ad handler are kept by App between runs, so those set by an earlier
    // test are removed.
    App::SetAutoplayFactory(nullptr);
    App::SetAdVerbHandler(nullptr);
    Log::ClearWarnings();
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary and closes with its statement, so the file is complete when its path
  // is returned.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  static int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--scene", "AppCountScene"});
    return App::Run(args);
  }
};

TEST_F(AppRun, HeadlessRunsTheAskedFramesThenShutsDown) {
  EXPECT_EQ(Run({"--frames", "7"}), 0);
  EXPECT_EQ(gSeen.updates, 7);
  EXPECT_EQ(gSeen.lastFrame, 7u);
  EXPECT_EQ(gSeen.quits, 1);
  EXPECT_EQ(gSeen.destroys, 1);
  EXPECT_EQ(AppSettings::Current().frames, 7);
}

TEST_F(AppRun, DefaultsToSixHundredFramesAndSeedOne) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(gSeen.updates, 600);
  // Copied because the next run writes its own first number over this one.
  uint32_t withDefault = gSeen.firstRandom;
  Random::InitState(1);
  EXPECT_EQ(withDefault, Random::NextU32());
  EXPECT_EQ(Run({"--frames", "1", "--seed", "99"}), 0);
  Random::InitState(99);
  EXPECT_EQ(gSeen.firstRandom, Random::NextU32());
}

TEST_F(AppRun, ScriptQuitEndsTheRunAtItsFrameWithOneQuitHook) {
  // Down and up share frame 2 and count as one press. Frame 3 still gets its update before the
  // quit ends the run, hence 3 updates out of the 50 asked for.
  std::string script = Write("s.txt", "2 down 5 5\n2 up 5 5\n3 quit\n");
  EXPECT_EQ(Run({"--frames", "50", "--input", script}), 0);
  EXPECT_EQ(gSeen.updates, 3);
  EXPECT_EQ(gSeen.pressedFrames, 1);
  EXPECT_EQ(gSeen.quits, 1);
}

TEST_F(AppRun, DumpVerbWritesAtItsFrameAndDumpStateAtTheEnd) {
  std::string mid = (dir / "mid.json").string();
  std::string end = (dir / "end.json").string();
  // The script dumps during frame 4, while the command-line option dumps after the last frame.
  std::string script = Write("s.txt", "4 dump " + mid + "\n");
  EXPECT_EQ(Run({"--frames", "10", "--input", script, "--dump-state", end}), 0);
  auto read = [](const std::string& p) { return nlohmann::ordered_json::parse(std::ifstream(p)); };
  EXPECT_EQ(read(mid)["frame"], 4);
  EXPECT_EQ(read(end)["frame"], 10);
  EXPECT_EQ(read(end)["objects"][0]["path"], "Counter");  // written before the shutdown
}

TEST_F(AppRun, BadScriptExitsTwoBeforeAnyFrame) {
  // The first line is valid, so zero updates show that the whole script is read before the world
  // starts.
  std::string script = Write("bad.txt", "1 down 1 1\n2 hop\n");
  EXPECT_EQ(Run({"--input", script}), 2);
  EXPECT_EQ(gSeen.updates, 0);
  EXPECT_EQ(Run({"--input", (dir / "missing.txt").string()}), 2);
  EXPECT_EQ(Run({"--frames", "x"}), 2);
}

TEST_F(AppRun, AutoplayUsesTheRegisteredBotOrWarns) {
  EXPECT_EQ(Run({"--frames", "3", "--autoplay"}), 0);
  EXPECT_EQ(gSeen.pressedFrames, 0);
  ASSERT_FALSE(Log::Warnings().empty());
  EXPECT_EQ(Log::Warnings().back(), "autoplay: no bot in this build yet");
  App::SetAutoplayFactory([] { return std::make_unique<Bot>(); });
  // The record is not reset between the two runs; the first left 0 pressed frames, so the 3 come
  // from the bot.
  EXPECT_EQ(Run({"--frames", "3", "--autoplay"}), 0);
  EXPECT_EQ(gSeen.pressedFrames, 3);
}

TEST_F(AppRun, AdVerbGoesToTheRegisteredHandler) {
  std::vector<std::string> results;
  App::SetAdVerbHandler([&](const std::string& r) { results.push_back(r); });
  std::string script = Write("s.txt", "1 ad failed\n2 ad finished\n");
  EXPECT_EQ(Run({"--frames", "2", "--input", script}), 0);
  EXPECT_EQ(results, (std::vector<std::string>{"failed", "finished"}));
}

TEST_F(AppRun, AScreenshotThatCannotBeWrittenFailsTheRunButStillDumps) {
  std::string end = (dir / "end.json").string();
  // The target folder does not exist, so the image cannot be saved. The run still goes through its
  // two frames and writes the dump before it returns 1.
  EXPECT_EQ(Run({"--frames", "2", "--screenshot", (dir / "no-such-folder" / "p.png").string(), "--dump-state", end}),
            1);
  EXPECT_EQ(gSeen.updates, 2);
  EXPECT_TRUE(fs::exists(end));
}

}  // namespace
