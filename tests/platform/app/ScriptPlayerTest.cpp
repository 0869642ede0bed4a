/*
 * Checks that a text script becomes a list of frame-stamped events and that replaying them drives
 * a World as live input would. The first tests call the parser alone and look at events or error
 * messages. The fixture tests parse a script, register the player as an input source and step the
 * world, where one Step is one frame and frames count from 1. Pointer events show up in the input
 * latch, lifecycle verbs in component hooks, ad results in a handler, and dumps and screenshots
 * are collected by asking the player for them.
 */
#include <gtest/gtest.h>

#include "platform/app/ScriptPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

TEST(ScriptPlayer, ParsesVerbsCommentsAndBlankLines) {
  const std::string text =
      "# a comment line\n"
      "\n"
      "1 down 540 960   # trailing comment\n"
      "1 move 10.5 -3\n"
      "2 up 0 0\n"
      "3 wdown 1 2\n"
      "3 press Button Play\n"
      "4 background\n"
      "4 foreground\r\n"
      "5 ad notready\n"
      "6 screenshot out/shot#1.png\n"
      "6 dump d.json\n"
      "7 quit\n";
  auto r = ScriptPlayer::Parse(text, "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& ev = *r.events;
  ASSERT_EQ(ev.size(), 11u);
  EXPECT_EQ(ev[0].verb, ScriptEvent::Verb::Down);
  EXPECT_EQ(ev[0].line, 3);
  EXPECT_FLOAT_EQ(ev[1].point.x, 10.5f);
  EXPECT_FLOAT_EQ(ev[1].point.y, -3.0f);
  EXPECT_EQ(ev[3].verb, ScriptEvent::Verb::WorldDown);
  EXPECT_EQ(ev[4].text, "Button Play");  // names may hold spaces
  // This line ended in \r\n, so the carriage return must not become part of the verb.
  EXPECT_EQ(ev[6].verb, ScriptEvent::Verb::Foreground);
  EXPECT_EQ(ev[7].text, "notready");
  EXPECT_EQ(ev[8].text, "out/shot#1.png");  // '#' inside a word is not a comment
  EXPECT_EQ(ev[10].frame, 7u);
}

TEST(ScriptPlayer, ReportsTheFileAndLineOfABadLine) {
  struct Bad {
    std::string text;
    int line;
    std::string mustContain;
  };
  const std::vector<Bad> cases = {
      {"1 down 1 2\n\n2 jump\n", 3, "unknown verb 'jump'"},
      {"1 down 1\n", 1, "down takes 2 numbers"},
      {"1 down 1 2 3\n", 1, "down takes 2 numbers"},
      {"1 wmove x 2\n", 1, "X is not a number"},
      {"1 up 2 nan\n", 1, "Y is not a number"},
      {"# c\n5 quit\n4 quit\n", 3, "frame 4 comes after frame 5"},
      {"0 quit\n", 1, "frame must be"},
      {"-1 quit\n", 1, "frame must be"},
      {"1.5 quit\n", 1, "frame must be"},
      {"abc down 1 2\n", 1, "frame must be"},
      {"7\n", 1, "missing verb"},
      {"1 quit now\n", 1, "quit takes no arguments"},
      {"1 press\n", 1, "press needs a control name"},
      {"1 dump\n", 1, "dump needs a file"},
      {"1 ad maybe\n", 1, "unknown ad result 'maybe'"},
      {"1 ad\n", 1, "ad takes 1 result"},
  };
  for (const Bad& c : cases) {
    auto r = ScriptPlayer::Parse(c.text, "play.txt");
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error.rfind("play.txt:" + std::to_string(c.line) + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.mustContain), std::string::npos) << r.error;
  }
  EXPECT_NE(ScriptPlayer::Load("/nonexistent/script.txt").error.find("/nonexistent/script.txt"), std::string::npos);
}

// Records what the app lifecycle delivers.
struct Lifecycle : Component {
  // Borrowed from the test, which must set it before a hook can run, since the hooks dereference
  // it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool p) override { log->push_back(std::string(p ? "pause@" : "resume@") + Frame()); }
  void OnApplicationQuit() override { log->push_back("quit@" + Frame()); }
  std::string Frame() { return std::to_string(world().clock().frameCount); }
};

// Members are destroyed in reverse order, so the player goes before the world. TearDown therefore
// unregisters it while both still exist.
struct PlayerFixture : ::testing::Test {
  World world;
  std::unique_ptr<ScriptPlayer> player;
  // A failed ASSERT here returns from this helper only, not from the calling test. The player then
  // stays null, which is why TearDown tests it first.
  void Load(const std::string& text) {
    auto r = ScriptPlayer::Parse(text, "t.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    player = std::make_unique<ScriptPlayer>(std::move(*r.events), "t.txt");
    world.input().AddSource(player.get());
  }
  void TearDown() override {
    if (player) world.input().RemoveSource(player.get());
  }
};

TEST_F(PlayerFixture, PointerEventsLandInTheLatchOfTheirFrame) {
  Load("2 down 100 200\n2 move 110 210\n4 up 300 400\n");
  world.Step(1 / 60.f);  // frame 1: nothing yet
  EXPECT_FALSE(world.input().pressedThisFrame());
  world.Step(1 / 60.f);  // frame 2
  EXPECT_TRUE(world.input().pressedThisFrame());
  // Both events of frame 2 land in one latch. The press is still reported, while the position is
  // that of the later move (110, 210).
  EXPECT_EQ(world.input().frameEvents().size(), 2u);
  EXPECT_FLOAT_EQ(world.input().position().x, 110.0f);
  world.Step(1 / 60.f);  // frame 3: held, nothing new
  EXPECT_TRUE(world.input().held());
  EXPECT_FALSE(world.input().pressedThisFrame());
  world.Step(1 / 60.f);  // frame 4
  EXPECT_TRUE(world.input().releasedThisFrame());
  EXPECT_FLOAT_EQ(world.input().position().y, 400.0f);
}

TEST_F(PlayerFixture, WorldUnitsGoThroughTheStaticCameraAsItStandsAtThatFrame) {
  GameObject* cam = GameObject::Create("Camera_Static");
  cam->tag = "Camera_Static";
  cam->AddComponent<Camera>()->orthographicSize = 10.0f;
  cam->transform().SetPosition({3.0f, -2.0f});
  // With the camera at (3, -2) and a half-height of 10, world y 8 is 10 units above the centre.
  // The canvas has 960 pixels from centre to top, or 96 per unit, and its y grows downwards, so
  // 960 - 10 * 96 = 0.
  Load("1 wdown 3 -2\n2 wmove 3 8\n3 wup 0 0\n");
  world.Step(1 / 60.f);
  EXPECT_NEAR(world.input().position().x, 540.0f, 1e-3);  // the camera centre is the canvas centre
  EXPECT_NEAR(world.input().position().y, 960.0f, 1e-3);
  world.Step(1 / 60.f);
  EXPECT_NEAR(world.input().position().y, 0.0f, 1e-3);  // orthographicSize above the centre: top edge
  // World (0, 0) is now the camera centre and maps to (540, 960). Had the point been converted
  // with the old camera position, y would be 960 - 2 * 96 = 768.
  cam->transform().SetPosition({0.0f, 0.0f});           // moved before frame 3 latches
  world.Step(1 / 60.f);
  EXPECT_NEAR(world.input().position().x, 540.0f, 1e-3);
  EXPECT_NEAR(world.input().position().y, 960.0f, 1e-3);
}

TEST_F(PlayerFixture, WorldUnitsWithoutAStaticCameraAreDroppedWithAWarning) {
  Log::ClearWarnings();
  Load("1 wdown 0 0\n");
  world.Step(1 / 60.f);
  EXPECT_FALSE(world.input().pressedThisFrame());
  ASSERT_EQ(Log::Warnings().size(), 1u);
  EXPECT_NE(Log::Warnings()[0].find("t.txt:1"), std::string::npos);
  EXPECT_NE(Log::Warnings()[0].find("Camera_Static"), std::string::npos);
}

TEST_F(PlayerFixture, LifecycleVerbsReachTheHooksAtTheEndOfTheirFrame) {
  std::vector<std::string> log;
  // The initialiser passed to AddComponent sets the log pointer before any frame runs.
  GameObject::Create("L")->AddComponent<Lifecycle>([&](Lifecycle& l) { l.log = &log; });
  Load("2 background\n3 foreground\n5 quit\n");
  for (int i = 0; i < 5; ++i) world.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"pause@2", "resume@3", "quit@5"}));
  // Quitting only raises a flag on the world; stopping the loop is left to whoever calls Step.
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(PlayerFixture, PressOfAMissingControlAndAdWithoutServiceWarn) {
  Log::ClearWarnings();
  Load("1 press Nowhere\n1 ad finished\n2 ad skipped\n");
  std::vector<std::string> results;
  world.Step(1 / 60.f);
  // Set between the two frames on purpose: "ad finished" on frame 1 finds no handler and warns,
  // while "ad skipped" on frame 2 is delivered and adds no warning.
  player->adHandler = [&](const std::string& r) { results.push_back(r); };
  world.Step(1 / 60.f);
  ASSERT_EQ(Log::Warnings().size(), 2u);
  EXPECT_NE(Log::Warnings()[0].find("'Nowhere'"), std::string::npos);
  EXPECT_NE(Log::Warnings()[1].find("ad finished"), std::string::npos);
  EXPECT_EQ(results, std::vector<std::string>{"skipped"});
}

TEST_F(PlayerFixture, FrameEndActionsAreHandedOutOncePerFrame) {
  Load("2 dump a.json\n2 down 1 1\n2 screenshot b.png\n4 screenshot c.png\n4 screenshot d.png\n");
  // Frame 4 holds two screenshots but is listed once, and the dump on frame 2 adds nothing of its
  // own.
  EXPECT_EQ(player->ScreenshotFrames(), (std::vector<uint64_t>{2, 4}));
  EXPECT_TRUE(player->TakeFrameEndActions(1).empty());
  // Dump and screenshot come back in script order; the pointer event written between them is not a
  // frame-end action and is left out.
  auto two = player->TakeFrameEndActions(2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].text, "a.json");
  EXPECT_EQ(two[1].text, "b.png");
  EXPECT_TRUE(player->TakeFrameEndActions(3).empty());
  // Asking for frame 9 hands out the two screenshots of frame 4, so actions of earlier frames that
  // were not yet taken are kept, not lost.
  EXPECT_EQ(player->TakeFrameEndActions(9).size(), 2u);
}

}  // namespace
