#pragma once
// The real scenes in process, with a save folder of their own (fresh, or holding a returning
// player's record) and input through the script player (the same verbs as --input).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppSettings.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "scenes/Scenes.h"
#include "state/RunTally.h"

namespace feeltest {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

inline constexpr float kFrame = 1.0f / 60.0f;
inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

class RealScene : public ::testing::Test {
 protected:
  fs::path saves;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::ScriptPlayer> script;

  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 1);  // no sound card needed
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id too: the same test may run at once from another checkout on this machine.
    saves = fs::temp_directory_path() / ("silkloop-feel-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    platform::AppSettings::Current() = platform::AppSettings{};
    platform::AppSettings::Current().saveDir = saves.string();
    game::RunTally::Reset();
  }
  void TearDown() override {
    if (world) {
      if (script) world->input().RemoveSource(script.get());
      world->Shutdown();
      world.reset();
    }
    platform::AppSettings::Current() = platform::AppSettings{};
    fs::remove_all(saves);
  }

  /// A save folder whose game record says the player has played before.
  void ReturningPlayer() { std::ofstream(saves / "GameManagerData.json") << R"({"isFirstTimePlaying": false})"; }

  void Open(const std::string& scene, uint32_t seed = 1) {
    platform::Random::InitState(seed);
    game::RegisterScenes();
    world = std::make_unique<platform::World>();
    world->LoadSceneNow(scene);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  void Seconds(float s) { Step(Frames(s)); }

  /// Plays `lines` ("OFFSET VERB ARGS", offsets in frames from the next frame).
  void Play(const std::vector<std::string>& lines) {
    std::string text;
    const uint64_t base = world->clock().frameCount + 1;
    for (const std::string& l : lines) {
      size_t space = l.find(' ');
      text += std::to_string(base + std::stoull(l.substr(0, space))) + l.substr(space) + "\n";
    }
    platform::ScriptParseResult parsed = platform::ScriptPlayer::Parse(text, "feel.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    if (script) world->input().RemoveSource(script.get());
    script = std::make_unique<platform::ScriptPlayer>(std::move(*parsed.events), "feel.txt");
    world->input().AddSource(script.get());
  }

  /// A finger's tap (down, then up a few frames later) on the UI control `name`, at its place
  /// on the canvas.
  void Tap(const std::string& name) {
    GameObject* control = GameObject::Find(name);
    ASSERT_NE(control, nullptr) << name;
    Vec2 at = control->transform().position();
    std::string xy = std::to_string(at.x) + " " + std::to_string(at.y);
    Play({"0 down " + xy, "4 up " + xy});
  }

  GameObject* Spider() const { return GameObject::FindWithTag("Spider"); }
};

}  // namespace feeltest
