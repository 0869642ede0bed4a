#pragma once
// A small play scene for the effects: a game manager, a sound registry whose plays are
// recorded, and whatever a test builds on top. Driven with a fixed clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AudioManagerScript.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Signal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"
#include "platform/core/World.h"
#include "scenes/EffectsSetup.h"
#include "scenes/EnemyTemplates.h"
#include "state/GameManager.h"

namespace effectstest {

using platform::GameObject;
using platform::Vec2;

/// Keeps every play, by clip name, with its pitch and gain.
class RecordingBackend final : public platform::AudioBackend {
 public:
  struct PlayCall {
    std::string clip;
    float pitch;
    float gain;
  };
  std::vector<PlayCall> plays;
  int voices = 0;

  int CreateVoice() override { return ++voices; }
  void DestroyVoice(int) override {}
  void Play(int, const std::shared_ptr<platform::AudioClip>& clip, const platform::VoiceParams& p) override {
    plays.push_back({clip ? clip->name() : "", p.pitch, p.gain});
  }
  void Stop(int) override {}
  void SetParams(int, const platform::VoiceParams&) override {}
  bool audible() const override { return true; }
  std::string Describe() const override { return "recording"; }
};

/// Names parameterised cases after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

struct SceneOptions {
  bool firstTimePlaying = true;
  bool postProcessing = true;
};

class EffectsFixture : public ::testing::Test {
 protected:
  platform::World world;
  RecordingBackend* backend = nullptr;
  std::shared_ptr<platform::AudioMixer> mixer = platform::AudioMixer::Create("EffectsTestMixer");
  platform::Ref<game::GameManager> manager;

  EffectsFixture() {
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    world.audio().UseBackend(std::move(b));
    platform::Log::ClearWarnings();
    game::effects_setup::RegisterTemplates();
    game::enemy_templates::RegisterEnemyTemplates();
  }

  void TearDown() override {
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }

  /// Loads a scene with the game manager and the sound registry, then `build`.
  void Load(const std::function<void()>& build, SceneOptions o = {}) {
    platform::World::RegisterScene("EffectsTest", [this, build, o] {
      GameObject* gm = GameObject::Create("GameManager");
      manager = gm->AddComponent<game::GameManager>([&](game::GameManager& m) {
        m.gameManagerData.isFirstTimePlaying = o.firstTimePlaying;
        m.gameManagerData.postProcessing = o.postProcessing;
      });
      auto group = mixer->AddGroup("SFX");
      GameObject::Create("AudioManager")->AddComponent<game::AudioManagerScript>([&](game::AudioManagerScript& r) {
        for (const char* name : {"Sharp", "Bloop", "HoopCollected", "EnemyDead"}) {
          game::Sound s;
          s.name = name;
          s.clip = platform::AudioClip::FromSignal(
              name, platform::Signal::Tone(platform::Wave::Sine, 440.0f, 0.05f, 8000).NormalizePeak(0.3f));
          s.output = group;
          r.sounds.push_back(std::move(s));
        }
      });
      build();
    });
    world.LoadSceneNow("EffectsTest");
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  /// Names of the sounds played so far, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& p : backend->plays) out.push_back(p.clip);
    return out;
  }
};

}  // namespace effectstest
