/*
 * Runs a whole scene inside a test and lets the test step it by hand. SetUp empties a folder named
 * after the test, WriteSave may fill it, and Open then points the settings there and loads the
 * scene, so saves have to be written before Open. Play and the frame helpers drive the live world,
 * and the accessors at the end reach into its objects, so they need an open world too. Close takes
 * it down, at the latest from TearDown.
 */
#pragma once
// A real "GameScene" (or "MenuScene") in a world of its own, with a save folder written before the
// scene opens and scripted input through the script player (the --input verbs).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "flow/LevelSpawner.h"
#include "platform/app/AppSettings.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "scenes/Scenes.h"
#include "state/GameManager.h"
#include "state/StarSistemDataSaveable.h"

namespace leveltest {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline fs::path Solution(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.txt", index);
  return fs::path(SILKLOOP_SOURCE_DIR) / "assets/levels/solutions" / name;
}

/// The "# frames: N" line of a solution script.
inline int ScriptFrames(const std::string& text) {
  auto at = text.find("# frames: ");
  // The marker is 10 characters long, so "# frames: 240" is parsed from the "2" and gives 240;
  // text without the marker gives 0.
  return at == std::string::npos ? 0 : std::stoi(text.substr(at + 10));
}

class LevelFixture : public ::testing::Test {
 protected:
  fs::path saves;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::ScriptPlayer> script;

  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain '/', which would otherwise split the folder name into
    // nested directories.
    std::replace(name.begin(), name.end(), '/', '-');
    saves = fs::temp_directory_path() / ("silkloop-levels-" + name);
    fs::remove_all(saves);
    fs::create_directories(saves);
  }
  void TearDown() override {
    Close();
    fs::remove_all(saves);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before Open
  // runs.
  void WriteSave(const std::string& root, const std::string& json) { std::ofstream(saves / (root + ".json")) << json; }
  void Open(const std::string& scene = "GameScene") {
    platform::AppSettings::Current() = platform::AppSettings{};
    platform::AppSettings::Current().saveDir = saves.string();
    // Seeded before the scene loads, so random draws made while it is built repeat from run to
    // run.
    platform::Random::InitState(1);
    game::RegisterScenes();
    world = std::make_unique<platform::World>();
    world->LoadSceneNow(scene);
  }
  void Close() {
    if (!world) return;
    // The input was handed a bare pointer to a player this fixture owns, so it is unhooked before
    // the player is destroyed.
    if (script) world->input().RemoveSource(script.get());
    script.reset();
    world->Shutdown();
    world.reset();
    platform::AppSettings::Current() = platform::AppSettings{};
  }
  /// Play script text whose frame numbers count from this world's first frame.
  void Play(const std::string& text) {
    platform::ScriptParseResult parsed = platform::ScriptPlayer::Parse(text, "level.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    if (script) world->input().RemoveSource(script.get());
    script = std::make_unique<platform::ScriptPlayer>(std::move(*parsed.events), "level.txt");
    world->input().AddSource(script.get());
  }
  uint64_t FrameCount() const { return world->clock().frameCount; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  template <class Pred>
  bool FramesUntil(Pred pred, int limit) {
    // The condition is checked before each step and once after the last: a limit of 3 means at
    // most 3 steps and 4 checks.
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      world->Step(kFrame);
    }
    return pred();
  }
  game::LevelSpawner* Run() const { return game::LevelSpawner::instance.get(); }
  game::GameManager::GameManagerData& Record() const { return game::GameManager::instance->gameManagerData; }
  // The index is not range-checked, and the result is a reference, so writing through it changes
  // the live record.
  game::StarSistemDataSaveable::Levels& Saved(int i) const {
    return game::GameManager::instance->starSistemDataSaveable->levels[static_cast<size_t>(i)];
  }
  platform::GameObject* Spider() const { return platform::GameObject::FindWithTag("Spider"); }
};

}  // namespace leveltest
