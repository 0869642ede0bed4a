/*
 * Checks how a registry of named sounds starts, pitches and stops them, without needing a sound
 * device. The fixture puts a recording backend into its World before a registry exists, so each
 * play a voice is asked for lands in a list with its clip, gain and pitch. Tests call the registry
 * by name, then compare that list with the state left on the entry's AudioSource. The registry is
 * reached through a static instance that the first one alive holds, so the order in which
 * registries are made and destroyed matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/AudioManagerScript.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Signal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using game::AudioManagerScript;
using game::Sound;
using namespace platform;

namespace {

/// Keeps every play the voices were asked for, in order.
class RecordingBackend final : public AudioBackend {
 public:
  struct PlayCall {
    int voice;
    std::shared_ptr<AudioClip> clip;
    VoiceParams params;
  };
  std::vector<PlayCall> plays;
  int voices = 0;

  // Ids start at 1 and are not reused, so two plays with the same id came from the same voice.
  int CreateVoice() override { return ++voices; }
  void DestroyVoice(int) override {}
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) override {
    plays.push_back({voice, clip, p});
  }
  void Stop(int) override {}
  void SetParams(int, const VoiceParams&) override {}
  bool audible() const override { return true; }
  std::string Describe() const override { return "recording"; }
};

std::shared_ptr<AudioClip> ToneClip(const std::string& name, float hz) {
  return AudioClip::FromSignal(name, Signal::Tone(Wave::Sine, hz, 0.5f, 8000).NormalizePeak(0.4f));
}

class Registry : public testing::Test {
 protected:
  World world;
  // Owned by the world's audio system once the constructor has handed it over, so it is valid only
  // as long as world is.
  RecordingBackend* backend = nullptr;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
  // Initialised from mixer, so it must stay declared after it.
  std::shared_ptr<AudioMixerGroup> group = mixer->AddGroup("SFX");

  Registry() {
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    world.audio().UseBackend(std::move(b));
    Log::ClearWarnings();
  }

  Sound Entry(const std::string& name, std::shared_ptr<AudioClip> clip, float volume = 1.0f, float pitch = 1.0f) {
    Sound s;
    s.name = name;
    s.clip = std::move(clip);
    s.output = group;
    s.volume = volume;
    s.pitch = pitch;
    return s;
  }

  AudioManagerScript* MakeRegistry(std::vector<Sound> sounds, const std::string& objectName = "Audio") {
    // The sounds are set in the initialiser because the voices are already made when AddComponent
    // returns; a list filled in later would have none.
    return world.CreateObject(objectName)->AddComponent<AudioManagerScript>([&](AudioManagerScript& r) {
      r.sounds = std::move(sounds);
    });
  }

  AudioManagerScript* ComboRegistry() {
    // Tests index the entries: 0 is the combo ding, 1 the enemy pop.
    return MakeRegistry({Entry("ComboCollected", ToneClip("Ding", 880)), Entry("EnemyDead", ToneClip("Pop", 300))});
  }

  // -1 stands for no play yet and matches no pitch a test expects.
  float LastPlayedPitch() const { return backend->plays.empty() ? -1.0f : backend->plays.back().params.pitch; }
};

TEST_F(Registry, GivesEveryEntryItsOwnVoiceAndTheFirstOfTwoSameNamesWins) {
  auto first = ToneClip("First", 440);
  auto second = ToneClip("Second", 660);
  AudioManagerScript* r = MakeRegistry({Entry("Hit", first, 0.3f), Entry("Hit", second, 0.7f, 1.2f)});
  ASSERT_EQ(AudioManagerScript::instance.get(), r);
  ASSERT_TRUE(r->sounds[0].source);
  ASSERT_TRUE(r->sounds[1].source);
  EXPECT_NE(r->sounds[0].source.get(), r->sounds[1].source.get());
  EXPECT_EQ(r->sounds[1].source->clip, second);
  EXPECT_FLOAT_EQ(r->sounds[1].source->volume(), 0.7f);
  EXPECT_FLOAT_EQ(r->sounds[1].source->pitch(), 1.2f);
  EXPECT_FALSE(r->sounds[0].source->playOnAwake);

  r->Play("Hit");
  r->Play("Hit", 0.9f);
  // Equal bounds leave a random draw only one result, so the pitch is exactly 1.3.
  r->Play("Hit", 1.3f, 1.3f);
  ASSERT_EQ(backend->plays.size(), 3u);
  for (const auto& p : backend->plays) EXPECT_EQ(p.clip, first);
  EXPECT_FLOAT_EQ(backend->plays[0].params.gain, 0.3f);
  EXPECT_FLOAT_EQ(backend->plays[1].params.gain, 0.9f);
  EXPECT_FLOAT_EQ(backend->plays[2].params.pitch, 1.3f);
  // The second entry is never touched.
  EXPECT_FLOAT_EQ(r->sounds[1].source->volume(), 0.7f);
  EXPECT_FLOAT_EQ(r->sounds[1].source->pitch(), 1.2f);
  EXPECT_FALSE(r->sounds[1].source->isPlaying());
}

TEST_F(Registry, ComboDingClimbsByItsAmountAndHoldsJustUnderItsMaximum) {
  AudioManagerScript* r = ComboRegistry();
  std::vector<float> played;
  for (int i = 0; i < 12; ++i) {
    // A play sounds at the voice's present pitch and raises it by 0.05 only afterwards, so play i
    // is heard at 1 + 0.05i: 1.0 first, 1.15 for i = 3. A raise that would pass the maximum is not
    // made, so the pitch then holds.
    r->Play("ComboCollected", 1.4f, 0.05f, false);
    played.push_back(LastPlayedPitch());
  }
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(played[static_cast<size_t>(i)], 1.0f + 0.05f * static_cast<float>(i), 1e-5f) << i;
  // The eighth sum is still below the maximum, so the ninth play and every later one use it.
  EXPECT_LT(played[8], 1.4f);
  EXPECT_GT(played[8], 1.3999f);
  for (size_t i = 9; i < played.size(); ++i) EXPECT_EQ(played[i], played[8]) << i;

  const float held = played[8];
  r->Play("ComboCollected");  // a plain play (a purchase) keeps the held pitch
  EXPECT_EQ(LastPlayedPitch(), held);

  const size_t playsBefore = backend->plays.size();
  r->ResetPitchToOne("ComboCollected");
  EXPECT_EQ(backend->plays.size(), playsBefore);  // resetting does not play
  EXPECT_EQ(r->sounds[0].source->pitch(), 1.0f);
  r->Play("ComboCollected");
  EXPECT_EQ(LastPlayedPitch(), 1.0f);
  r->Play("ComboCollected", 1.4f, 0.05f, false);
  r->Play("ComboCollected", 1.4f, 0.05f, false);
  EXPECT_NEAR(LastPlayedPitch(), 1.05f, 1e-6f);

  // With `infinity` the climb passes the maximum.
  r->ResetPitchToOne("ComboCollected");
  // Ten plays make nine raises before the last sound: 1 + 9 * 0.05 = 1.45.
  for (int i = 0; i < 10; ++i) r->Play("ComboCollected", 1.4f, 0.05f, true);
  EXPECT_NEAR(LastPlayedPitch(), 1.45f, 1e-5f);
}

TEST_F(Registry, ComboClimbFollowsTheVoicesOwnPitchUnderSlowMotion) {
  AudioManagerScript* r = ComboRegistry();
  mixer->SetFloat("Pitch", 0.5f);
  for (int i = 0; i < 3; ++i) r->Play("ComboCollected", 1.4f, 0.05f, false);
  // The third play finds the voice at 1.1 and reaches the backend halved by the mixer, at 0.55.
  // The climb goes on from the voice's own 1.1 to 1.15; starting from the halved pitch would
  // compound the slow motion at each play.
  EXPECT_NEAR(LastPlayedPitch(), 0.5f * 1.1f, 1e-5f);
  EXPECT_NEAR(r->sounds[0].source->pitch(), 1.15f, 1e-5f);
}

TEST_F(Registry, RandomPitchIsDrawnFromTheSharedSourceAndStaysOnTheVoice) {
  AudioManagerScript* r = ComboRegistry();
  Random::InitState(1234);
  const float a = Random::Range(0.9f, 1.1f);
  const float b = Random::Range(0.9f, 1.1f);
  // Seeding again with the same number replays the draws, so the registry's first two random plays
  // must get a and b.
  Random::InitState(1234);
  r->Play("EnemyDead", 0.9f, 1.1f);
  EXPECT_EQ(LastPlayedPitch(), a);
  r->Play("EnemyDead");
  EXPECT_EQ(LastPlayedPitch(), a);
  EXPECT_EQ(r->sounds[1].source->pitch(), a);
  r->Play("EnemyDead", 0.9f, 1.1f);
  // Getting b, the second draw, shows that the plain play in between took none from the shared
  // source.
  EXPECT_EQ(LastPlayedPitch(), b);
  r->Play("EnemyDead", 1.5f, 1.5f);
  EXPECT_EQ(LastPlayedPitch(), 1.5f);
  // The other sound's voice keeps its own pitch.
  EXPECT_EQ(r->sounds[0].source->pitch(), 1.0f);
}

TEST_F(Registry, PlayingASoundStillSoundingStartsItAgainOnTheSameVoice) {
  AudioManagerScript* r = ComboRegistry();
  r->Play("ComboCollected");
  // Twelve steps of 1/60 s make the 0.2 s checked below.
  for (int i = 0; i < 12; ++i) world.Step(1.0f / 60.0f);
  AudioSource* voice = r->sounds[0].source.get();
  ASSERT_TRUE(voice->isPlaying());
  EXPECT_NEAR(voice->time(), 0.2f, 1e-3f);

  r->Play("ComboCollected");
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_EQ(voice->time(), 0.0f);
  ASSERT_EQ(backend->plays.size(), 2u);
  EXPECT_EQ(backend->plays[0].voice, backend->plays[1].voice);
  world.Step(1.0f / 60.0f);
  EXPECT_NEAR(voice->time(), 1.0f / 60.0f, 1e-3f);

  r->StopPlaying("ComboCollected");
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(Registry, ANameNotRegisteredWarnsAndChangesNothing) {
  AudioManagerScript* r = ComboRegistry();
  const std::string name = "comboCollected";  // differs only in case
  struct Call {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so the different calls fit
    // in one table.
    void (*call)(AudioManagerScript&, const std::string&);
  };
  const Call calls[] = {
      {"plain", [](AudioManagerScript& a, const std::string& n) { a.Play(n); }},
      {"volume", [](AudioManagerScript& a, const std::string& n) { a.Play(n, 0.2f); }},
      {"random pitch", [](AudioManagerScript& a, const std::string& n) { a.Play(n, 0.5f, 0.6f); }},
      {"rising", [](AudioManagerScript& a, const std::string& n) { a.Play(n, 1.4f, 0.05f, false); }},
      {"reset", [](AudioManagerScript& a, const std::string& n) { a.ResetPitchToOne(n); }},
  };
  // A pitch other than the default 1, so that a reset or a raise on the wrong entry would show at
  // the end.
  r->sounds[0].source->SetPitch(1.2f);
  for (const Call& c : calls) {
    SCOPED_TRACE(c.what);
    Log::ClearWarnings();
    c.call(*r, name);
    EXPECT_EQ(Log::Warnings(), std::vector<std::string>{"Sound: comboCollected not found!"});
  }
  Log::ClearWarnings();
  // StopPlaying is the exception: an unknown name is ignored without a warning.
  r->StopPlaying(name);
  EXPECT_TRUE(Log::Warnings().empty());

  EXPECT_TRUE(backend->plays.empty());
  EXPECT_EQ(r->sounds[0].source->pitch(), 1.2f);
  EXPECT_EQ(r->sounds[0].source->volume(), 1.0f);
  EXPECT_EQ(r->Find(name), nullptr);
}

TEST_F(Registry, ASecondRegistryRemovesItsOwnObjectWhileTheFirstLives) {
  AudioManagerScript* first = ComboRegistry();
  AudioManagerScript* second = MakeRegistry({Entry("Sharp", ToneClip("Click", 2000))}, "LaterScene/Audio");
  Ref<GameObject> secondObject = second->gameObject();
  EXPECT_EQ(AudioManagerScript::instance.get(), first);
  EXPECT_FALSE(second->sounds[0].source);  // it stopped before making voices
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(AudioManagerScript::instance.get(), first);

  // Once the first registry is gone with its scene, a new one takes over.
  GameObject::Destroy(first->gameObject());
  // The step completes the destroy, after which the instance is empty and the third registry can
  // take it.
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(AudioManagerScript::instance);
  AudioManagerScript* third = MakeRegistry({Entry("Sharp", ToneClip("Click", 2000))});
  EXPECT_EQ(AudioManagerScript::instance.get(), third);
  EXPECT_TRUE(third->sounds[0].source);
}

}  // namespace
