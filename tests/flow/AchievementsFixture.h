#pragma once
// A scene with the game manager, the achievements model, a sound registry whose plays are
// recorded, and the achievements screen or the completion pop-up as the scenes build them.
// Driven with a fixed clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/AudioManagerScript.h"
#include "meta/AchievementsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Signal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "scenes/AchievementsScreen.h"
#include "state/GameManager.h"
#include "support/EffectsFixture.h"

namespace achievementstest {

using game::AchievementsManager;
using platform::GameObject;

class AchievementsFixture : public ::testing::Test {
 protected:
  platform::World world;
  effectstest::RecordingBackend* backend = nullptr;
  std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::Create("AchievementsTestMixer");
  platform::Ref<game::GameManager> manager;
  platform::Ref<AchievementsManager> model;
  platform::Ref<GameObject> screen;  // the achievements screen (inactive until opened)
  platform::Ref<GameObject> popUp;   // the pop-up's canvas

  AchievementsFixture() {
    auto b = std::make_unique<effectstest::RecordingBackend>();
    backend = b.get();
    world.audio().UseBackend(std::move(b));
  }

  /// Loads the scene: the manager object, then the screen (under a canvas) and / or the pop-up.
  void Load(bool withScreen, bool withPopUp) {
    platform::World::RegisterScene("AchievementsTest", [this, withScreen, withPopUp] {
      GameObject* gm = GameObject::Create("GameManager");
      model = gm->AddComponent<AchievementsManager>();
      manager = gm->AddComponent<game::GameManager>([&](game::GameManager& m) { m.achievementsManager = model.get(); });
      auto group = mixer->AddGroup("SFX");
      gm->AddComponent<game::AudioManagerScript>([&](game::AudioManagerScript& r) {
        game::Sound s;
        s.name = "Unlocked";
        s.clip = platform::AudioClip::FromSignal(
            "Unlocked", platform::Signal::Tone(platform::Wave::Sine, 440.0f, 0.05f, 8000).NormalizePeak(0.3f));
        s.output = group;
        r.sounds.push_back(std::move(s));
      });
      if (withScreen) {
        platform::Canvas* canvas = platform::Ui::MakeCanvas("Menu");
        screen = game::BuildAchievementsScreen(&canvas->gameObject()->transform());
      }
      if (withPopUp) popUp = game::BuildAchievementPopUp(game::PopUpPlace::Survival);
    });
    world.LoadSceneNow("AchievementsTest");
  }

  /// Entry `i` with these targets, `reached` of them reached and `unclaimed` of those waiting.
  AchievementsManager::AchievementsValues& Entry(int i, std::vector<int> targets, int reached = 0, int unclaimed = 0,
                                                 int price = 1) {
    auto& e = model->achievementsValues[static_cast<size_t>(i)];
    e.name = "Entry" + std::to_string(i);
    e.newValues = std::move(targets);
    e.indexOfValue = reached;
    e.indexOfValueCompleted = unclaimed;
    e.price = price;
    e.UpdateMaxValue();
    return e;
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

  int Plays(const std::string& sound) const {
    int n = 0;
    for (const auto& p : backend->plays) n += p.clip == sound;
    return n;
  }

  /// A finger's tap at the canvas centre of `obj`.
  void Tap(const GameObject& obj) {
    platform::Vec2 at = platform::Ui::CanvasPosition(obj);
    world.input().Push(platform::PointerEvent::Type::Down, at);
    Frames(1);
    world.input().Push(platform::PointerEvent::Type::Up, at);
    Frames(1);
  }

  /// The object at `path` below the screen ("Achievement1/Content/CompletedPanel").
  GameObject* Under(const std::string& path) const {
    platform::Transform* t = screen ? screen->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
};

}  // namespace achievementstest
