// The script verbs for keys and for the game (score, spawn): parsing, errors, and where each
// event ends up.
#include <gtest/gtest.h>

#include "platform/app/ScriptPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Both key names in each pair must satisfy the same predicate, so the checks ask IsBack() and
// IsFullscreenToggle() instead of comparing names. Alt+return has to be a toggle without also
// counting as back.
TEST(ScriptGameVerbs, ParseKeysScoresAndSpawns) {
  auto r = ScriptPlayer::Parse(
      "1 key escape\n1 key back\n2 key f11\n2 key alt+return\n3 score 25\n3 spawn EnemyFollower -1.5 2\n", "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& ev = *r.events;
  ASSERT_EQ(ev.size(), 6u);
  EXPECT_TRUE(ev[0].key.IsBack());
  EXPECT_TRUE(ev[1].key.IsBack());
  EXPECT_TRUE(ev[2].key.IsFullscreenToggle());
  EXPECT_TRUE(ev[3].key.IsFullscreenToggle());
  EXPECT_FALSE(ev[3].key.IsBack());
  EXPECT_EQ(ev[4].verb, ScriptEvent::Verb::Score);
  EXPECT_EQ(ev[4].number, 25);
  EXPECT_EQ(ev[5].verb, ScriptEvent::Verb::Spawn);
  EXPECT_EQ(ev[5].text, "EnemyFollower");
  EXPECT_FLOAT_EQ(ev[5].point.x, -1.5f);
  EXPECT_FLOAT_EQ(ev[5].point.y, 2.0f);
  // Return without Alt is a key but neither toggles nor goes back.
  auto plain = KeyPress::FromName("return");
  ASSERT_TRUE(plain.has_value());
  EXPECT_FALSE(plain->IsFullscreenToggle() || plain->IsBack());
}

TEST(ScriptGameVerbs, BadArgumentsNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"1 key\n", "key takes 1 key name"},
      {"1 key space\n", "key takes 1 key name"},
      {"1 key escape back\n", "key takes 1 key name"},
      {"1 score\n", "score takes 1 whole number"},
      {"1 score -3\n", "score takes 1 whole number"},
      {"1 score 2.5\n", "score takes 1 whole number"},
      {"1 score 99999999999\n", "score takes 1 whole number"},
      {"1 spawn EnemyFollower 1\n", "spawn takes a template name and 2 numbers"},
      {"1 spawn EnemyFollower x 1\n", "spawn: X is not a number"},
  };
  for (const auto& [text, message] : cases) {
    auto r = ScriptPlayer::Parse(text, "s.txt");
    EXPECT_FALSE(r.ok()) << text;
    // rfind with start position 0 can match only at the very beginning, which makes this a
    // starts-with test.
    EXPECT_EQ(r.error.rfind("s.txt:1: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
  }
}

TEST(ScriptGameVerbs, KeysLatchInTheirFrameAndGameVerbsReachTheHandler) {
  World world;
  Log::ClearWarnings();
  auto r = ScriptPlayer::Parse("2 key escape\n2 key f11\n3 score 4\n4 spawn X 1 2\n", "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  ScriptPlayer player(std::move(*r.events), "s.txt");
  // The input is given the address of a local, so the player must stay alive and in place until
  // RemoveSource at the end of the test.
  world.input().AddSource(&player);
  world.Step(1 / 60.f);
  EXPECT_TRUE(world.input().keysThisFrame().empty());
  world.Step(1 / 60.f);
  EXPECT_EQ(world.input().keysThisFrame().size(), 2u);
  EXPECT_TRUE(world.input().backPressedThisFrame());
  // Without a handler a game verb warns with its line; with one it is handed over.
  world.Step(1 / 60.f);
  EXPECT_FALSE(world.input().backPressedThisFrame());  // a key lasts one frame
  // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it is
  // empty.
  ASSERT_EQ(Log::Warnings().size(), 1u);
  EXPECT_NE(Log::Warnings()[0].find("s.txt:3: score"), std::string::npos);
  std::vector<std::string> seen;
  // Installed after frame 3 has run, so the score above took the path without a handler and only
  // the spawn of frame 4 arrives here. For it, where is "s.txt:4" and e.text is "X", giving
  // "s.txt:4 X".
  player.gameVerbHandler = [&](const ScriptEvent& e, const std::string& where) {
    seen.push_back(where + " " + e.text);
  };
  world.Step(1 / 60.f);
  EXPECT_EQ(seen, std::vector<std::string>{"s.txt:4 X"});
  world.input().RemoveSource(&player);
}

}  // namespace
