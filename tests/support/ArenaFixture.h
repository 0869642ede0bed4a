#pragma once
// The spider's test arena (see spider/SpiderFixture.h) plus what the survival enemies and
// hoops meet: the camera rig "CM_Cameras" with its shake state, a sound registry whose voices
// are recorded, and an "EnemySpawner" object the enemies are created under.
#include <memory>
#include <string>
#include <vector>

#include "arena/EnemySurvival.h"
#include "base/AudioManagerScript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Signal.h"
#include "support/SpiderFixture.h"

namespace arenatest {

using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using spidertest::ExpectNear;
using spidertest::Frames;
using spidertest::kFrame;

/// Keeps every play the voices were asked for.
class RecordingBackend final : public platform::AudioBackend {
 public:
  struct PlayCall {
    std::string clip;
    float pitch;
  };
  std::vector<PlayCall> plays;
  int voices = 0;
  int CreateVoice() override { return ++voices; }
  void DestroyVoice(int) override {}
  void Play(int, const std::shared_ptr<platform::AudioClip>& clip, const platform::VoiceParams& p) override {
    plays.push_back({clip ? clip->name() : std::string(), p.pitch});
  }
  void Stop(int) override {}
  void SetParams(int, const platform::VoiceParams&) override {}
  bool audible() const override { return true; }
  std::string Describe() const override { return "recording"; }

  std::vector<float> PitchesOf(const std::string& clip) const {
    std::vector<float> out;
    for (const PlayCall& c : plays)
      if (c.clip == clip) out.push_back(c.pitch);
    return out;
  }
};

class ArenaFixture : public spidertest::SpiderFixture {
 protected:
  RecordingBackend* backend = nullptr;
  Ref<GameObject> spawner;
  Ref<platform::Animator> rig;

  void SetUp() override {
    SpiderFixture::SetUp();
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    world.audio().UseBackend(std::move(b));
  }

  /// The spider's arena, then the rig, the sounds and the spawner object.
  void LoadArena(const spidertest::ArenaOptions& o = {}) {
    Load(o);
    GameObject* rigObject = GameObject::Create("CM_Cameras");
    rigObject->tag = "CM_Cameras";
    auto shake = std::make_shared<platform::AnimationClip>("CMCameras_Shake", 0.3f, false);
    shake->AddTrack("", platform::AnimationProperty::LocalPositionX, {{0.0f, 0.0f}, {0.1f, 0.05f}, {0.3f, 0.0f}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddState("Idle", nullptr).AddState("CMCameras_Shake", shake);
    controller->AddTransition("CMCameras_Shake", "Idle", {}, true);
    controller->defaultState = "Idle";
    rig =
        rigObject->AddComponent<platform::Animator>([controller](platform::Animator& a) { a.controller = controller; });

    GameObject::Create("Audio")->AddComponent<game::AudioManagerScript>([](game::AudioManagerScript& r) {
      for (const char* name : {"EnemyDead", "HoopCollected", "PlayerDead", "PlayerMoving", "ComboCollected"}) {
        game::Sound s;
        s.name = name;
        s.clip = platform::AudioClip::FromSignal(
            name, platform::Signal::Tone(platform::Wave::Sine, 440, 0.05f, 8000).NormalizePeak(0.4f));
        r.sounds.push_back(s);
      }
    });
    spawner = GameObject::Create("EnemySpawner");
  }

  /// An enemy (or anything) from a template, under the spawner object.
  GameObject* Spawn(const std::string& templateName, Vec2 at, float rotation = 0.0f) {
    return world.Instantiate(templateName, at, rotation, &spawner->transform());
  }

  int ChildrenNamed(const std::string& name) const {
    int count = 0;
    for (platform::Transform* c : spawner->transform().children())
      if (c->gameObject()->name == name && !c->gameObject()->markedForRemoval()) ++count;
    return count;
  }

  std::vector<GameObject*> Tagged(const std::string& tag) const { return world.FindAllWithTag(tag); }

  /// Three shots that close the thin triangle (0, 2.41), (2.41, 0), (0, 2): the spider starts at
  /// the origin, flies up, then down to the right, then back across the first segment at
  /// (0, 2). Points between y = 1.0 and 1.2 at x = 1.2 lie inside it.
  void Enclose() {
    LayLine();
    CloseLoop();
  }
  /// The third shot of Enclose(), from (2.41, 0) after LayLine().
  void CloseLoop() { Shoot(Vec2{0.0f, 2.0f} - Vec2{2.41f, 0.0f}); }
  /// Only the first two shots: a web line from the origin up and down to the right.
  void LayLine() {
    Shoot({0.0f, 1.0f});
    Step(30);
    Shoot({1.0f, -1.0f});
    Step(30);
  }
};

/// Unit vector along `v` (zero for a zero vector).
inline Vec2 Dir(Vec2 v) {
  float l = v.Length();
  return l > 1e-6f ? v * (1.0f / l) : Vec2{};
}

}  // namespace arenatest
