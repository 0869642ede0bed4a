// The settings screen driven as a finger does (real down/up events at each control's place on
// the canvas, the menu running underneath): every control changes its setting and applies it at
// once; after a restart with the same saves the settings are kept and applied in the play
// scenes (the pause control mirrored and pressed where it is drawn, the palette, the gain).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "state/GameManager.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

using Record = game::GameManager::GameManagerData;

class SettingsScreen : public RealScene {
 protected:
  void TearDown() override {
    RealScene::TearDown();
    platform::App::SetColorRemap(nullptr);
    platform::App::SetPostProcessing(true);
  }
  Record& Data() { return game::GameManager::instance->gameManagerData; }
  std::string TextOf(const std::string& control) {
    GameObject* obj = GameObject::Find(control);
    platform::Transform* text = obj ? obj->transform().Find("Text") : nullptr;
    auto* label = text ? text->gameObject()->GetComponent<platform::Label>() : nullptr;
    return label ? label->text : "<no label>";
  }
  void TapAndWait(const std::string& control) {
    Tap(control);
    Step(8);
  }
  void Restart(const std::string& scene) {
    world->NotifyPause(true);  // the game goes to the background: the saves are written
    Step(1);
    if (script) world->input().RemoveSource(script.get());
    script.reset();
    world->Shutdown();
    world.reset();
    Open(scene);
    Step(2);
  }
};

TEST_F(SettingsScreen, EveryControlChangesAndAppliesItsSettingAndARestartKeepsThem) {
  ReturningPlayer();
  Open("MenuScene");
  Step(2);
  GameObject* menu = GameObject::Find("Menu");
  platform::Transform* found = menu ? menu->transform().Find("SettingsScreen") : nullptr;
  ASSERT_NE(found, nullptr);
  GameObject* screen = found->gameObject();
  EXPECT_FALSE(screen->activeSelf());
  TapAndWait("SettingsButton");
  Seconds(0.5f);  // it fades in
  ASSERT_TRUE(screen->activeInHierarchy());

  // The slider follows the finger: dragged to 30 % of its track.
  Play({"0 down 800 480", "3 move 500 480", "6 move 388 480", "9 up 388 480"});
  Step(14);
  EXPECT_NEAR(Data().soundVolume, 0.3f, 0.01f);
  EXPECT_NEAR(world->audio().masterGain(), 0.3f, 0.01f) << "applied at once";

  struct Control {
    const char* name;
    std::function<bool()> value;    // the setting as the record holds it
    std::function<bool()> applied;  // and as the game applies it, right after the tap
  };
  const Control controls[] = {
      {"MuteButton", [&] { return Data().soundMuted; }, [&] { return world->audio().masterGain() == 0.0f; }},
      {"PostProcessingButton", [&] { return !Data().postProcessing; }, [] { return !platform::App::PostProcessing(); }},
      {"ShakeButton", [&] { return !Data().screenShake; }, [&] { return !Data().screenShake; }},
      {"MotionButton", [&] { return Data().reducedMotion; }, [&] { return Data().reducedMotion; }},
      {"HandButton", [&] { return Data().leftHanded; }, [&] { return Data().leftHanded; }},
      {"PaletteButton", [&] { return Data().colorBlindPalette; },
       [] { return platform::App::GetColorRemap() != nullptr; }},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    const std::string before = TextOf(c.name);
    ASSERT_FALSE(c.value());
    TapAndWait(c.name);
    EXPECT_TRUE(c.value());
    EXPECT_TRUE(c.applied());
    EXPECT_NE(TextOf(c.name), before) << "the label says so";
  }
  EXPECT_EQ(TextOf("MuteButton"), "Sound: Off");
  TapAndWait("BackButton");
  Seconds(0.5f);
  EXPECT_FALSE(screen->activeInHierarchy());

  Restart("SurvivalScene");
  EXPECT_NEAR(Data().soundVolume, 0.3f, 0.01f);
  EXPECT_TRUE(Data().soundMuted && !Data().postProcessing && !Data().screenShake && Data().reducedMotion &&
              Data().leftHanded && Data().colorBlindPalette);
  EXPECT_EQ(world->audio().masterGain(), 0.0f);
  EXPECT_NE(platform::App::GetColorRemap(), nullptr);
  EXPECT_FALSE(platform::App::PostProcessing());
  // The pause control stands top left, and a finger there pauses the run; where it stood for
  // right hands nothing is pressed.
  GameObject* pause = GameObject::Find("PauseButton");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->transform().position().x, 120.0f);
  Seconds(1.0f);
  Play({"0 down 960 150", "4 up 960 150"});
  Step(10);
  EXPECT_EQ(game::RunTally::Get().pauses, 0);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  TapAndWait("PauseButton");
  EXPECT_EQ(game::RunTally::Get().pauses, 1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);

  // The level scene mirrors its HUD too: pause top left, reset top right.
  Restart("GameScene");
  GameObject* hud = GameObject::Find("HUD");
  ASSERT_NE(hud, nullptr);
  platform::Transform* levelPause = hud->transform().Find("PauseButton");
  platform::Transform* reset = hud->transform().Find("ResetButton");
  ASSERT_TRUE(levelPause && reset);
  EXPECT_EQ(levelPause->position().x, 120.0f);
  EXPECT_EQ(reset->position().x, 940.0f);
}

}  // namespace
}  // namespace feeltest
