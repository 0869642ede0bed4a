#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Signal.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// This program never has a sound device: OpenAL gets a driver list naming no real driver, set
// before anything can open one. Every "no device" warning of the process is counted, whatever
// order the tests run in.
int gNoDeviceWarnings = 0;
const bool kNoDevice = [] {
  setenv("ALSOFT_DRIVERS", "silkloop-no-such-driver", 1);
  Log::SetSink([](LogLevel level, const std::string& message) {
    if (level == LogLevel::Warning && message.rfind("Audio: no audio device, running silent", 0) == 0)
      ++gNoDeviceWarnings;
  });
  return true;
}();

/// Remembers what each voice was last asked to do.
class RecordingBackend final : public AudioBackend {
 public:
  struct Voice {
    bool alive = true;
    bool playing = false;
    int plays = 0;
    int updates = 0;
    VoiceParams params;
    std::shared_ptr<AudioClip> clip;
  };
  std::map<int, Voice> voices;
  int created = 0;

  int CreateVoice() override {
    voices[++created] = Voice{};
    return created;
  }
  void DestroyVoice(int id) override { voices.at(id).alive = false; }
  void Play(int id, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) override {
    Voice& v = voices.at(id);
    v.playing = true;
    v.plays++;
    v.params = p;
    v.clip = clip;
  }
  void Stop(int id) override { voices.at(id).playing = false; }
  void SetParams(int id, const VoiceParams& p) override {
    voices.at(id).params = p;
    voices.at(id).updates++;
  }
  bool audible() const override { return true; }
  std::string Describe() const override { return "recording"; }
};

std::shared_ptr<AudioClip> ClipOfSeconds(float seconds) {
  return AudioClip::FromSignal("Tone", Signal::Tone(Wave::Sine, 440, seconds, 8000).NormalizePeak());
}

size_t CountWarnings(const std::string& part) {
  size_t n = 0;
  for (const auto& w : Log::Warnings()) n += w.find(part) != std::string::npos;
  return n;
}

class AudioVoices : public testing::Test {
 protected:
  AudioVoices() {
    auto owned = std::make_unique<RecordingBackend>();
    backend = owned.get();
    world.audio().UseBackend(std::move(owned));
    Log::ClearWarnings();
  }

  AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioMixerGroup> group = nullptr,
                          float seconds = 1.0f) {
    GameObject* obj = world.CreateObject(name);
    return obj->AddComponent<AudioSource>([&](AudioSource& s) {
      s.playOnAwake = false;
      s.clip = ClipOfSeconds(seconds);
      s.SetOutputAudioMixerGroup(group);
    });
  }
  /// Run frames until `seconds` of real time have passed.
  void RunSeconds(double seconds) {
    const double end = world.clock().unscaledTime + seconds - 1e-6;
    while (world.clock().unscaledTime < end) world.Step(0.05f);
  }
  RecordingBackend::Voice& VoiceOf(int index) { return backend->voices.at(index); }

  World world;
  RecordingBackend* backend = nullptr;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
  std::shared_ptr<AudioMixerGroup> master = mixer->AddGroup("Master");
};

TEST_F(AudioVoices, VoicePlaysAtItsSettingsTimesTheMixers) {
  struct Case {
    float voicePitch, voiceVolume, mixerPitch, mixerVolume;
    float pitch, gain;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},    {1.5f, 0.8f, 0.5f, 0.5f, 0.75f, 0.4f},
      {1.0f, 1.0f, 0.3f, 1.0f, 0.3f, 1.0f},     // slow motion
      {5.0f, 2.0f, 1.0f, 1.0f, 3.0f, 1.0f},     // voice pitch up to 3, volume up to 1
      {-1.0f, -1.0f, 1.0f, 1.0f, 0.0f, 0.0f},   // neither below 0
      {1.0f, 1.0f, 0.0f, -2.0f, 0.01f, 0.0f},   // mixer pitch from 0.01, volume from 0
      {2.0f, 0.5f, 20.0f, 20.0f, 20.0f, 5.0f},  // mixer pitch and volume up to 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.voicePitch << " " << c.voiceVolume << " " << c.mixerPitch << " "
                                    << c.mixerVolume);
    AudioSource* s = MakeSource("Voice", master);
    s->SetPitch(c.voicePitch);
    s->SetVolume(c.voiceVolume);
    EXPECT_TRUE(mixer->SetFloat("Pitch", c.mixerPitch));
    EXPECT_TRUE(mixer->SetFloat("Volume", c.mixerVolume));
    s->Play();
    EXPECT_FLOAT_EQ(s->effectivePitch(), c.pitch);
    EXPECT_FLOAT_EQ(s->effectiveVolume(), c.gain);
    const auto& v = VoiceOf(backend->created);
    EXPECT_FLOAT_EQ(v.params.pitch, c.pitch);
    EXPECT_FLOAT_EQ(v.params.gain, c.gain);
    GameObject::Destroy(s->gameObject());
    world.Step(0.0f);
  }
}

TEST_F(AudioVoices, MixerChangeReachesEveryRoutedVoiceAtOnce) {
  auto effects = mixer->AddGroup("Effects");
  auto otherMixer = AudioMixer::Create("Other");
  AudioSource* a = MakeSource("A", master);
  AudioSource* b = MakeSource("B", effects);
  AudioSource* c = MakeSource("C", otherMixer->AddGroup("Master"));
  AudioSource* d = MakeSource("D");
  for (AudioSource* s : {a, b, c, d}) s->Play();
  b->SetPitch(2.0f);

  ASSERT_TRUE(mixer->SetFloat("Pitch", 0.3f));  // no frame in between: at once
  EXPECT_FLOAT_EQ(VoiceOf(1).params.pitch, 0.3f);
  EXPECT_FLOAT_EQ(VoiceOf(2).params.pitch, 0.6f);
  EXPECT_FLOAT_EQ(VoiceOf(3).params.pitch, 1.0f);
  EXPECT_FLOAT_EQ(VoiceOf(4).params.pitch, 1.0f);
  ASSERT_TRUE(mixer->SetFloat("Volume", 0.25f));
  EXPECT_FLOAT_EQ(VoiceOf(1).params.gain, 0.25f);
  EXPECT_FLOAT_EQ(VoiceOf(3).params.gain, 1.0f);

  // Leaving the group leaves the mixer's factors behind; a stopped voice is updated too, so that
  // its next Play needs nothing more.
  a->SetOutputAudioMixerGroup(nullptr);
  EXPECT_FLOAT_EQ(VoiceOf(1).params.pitch, 1.0f);
  b->Stop();
  mixer->SetFloat("Pitch", 1.0f);
  EXPECT_FLOAT_EQ(VoiceOf(1).params.pitch, 1.0f);
  EXPECT_FLOAT_EQ(VoiceOf(2).params.pitch, 2.0f);
  EXPECT_EQ(master->sources().size(), 0u);
  EXPECT_EQ(effects->sources().size(), 1u);
  // A removed source leaves its group.
  GameObject::Destroy(b->gameObject());
  world.Step(0.0f);
  EXPECT_TRUE(effects->sources().empty());
  mixer->SetFloat("Pitch", 0.5f);  // must not reach the gone source
}

TEST_F(AudioVoices, MixerParametersDefaultsUnknownNamesAndBadValues) {
  float value = -1.0f;
  EXPECT_TRUE(mixer->GetFloat("Pitch", value));
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(mixer->GetFloat("Volume", value));
  EXPECT_FLOAT_EQ(value, 1.0f);

  value = 42.0f;
  EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));
  EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));
  EXPECT_FALSE(mixer->SetFloat("MasterVolume", 0.5f));
  EXPECT_FALSE(mixer->SetFloat("pitch", 0.5f));  // names are exact
  EXPECT_FLOAT_EQ(value, 42.0f);
  EXPECT_EQ(CountWarnings("\"MasterVolume\""), 1u);
  EXPECT_EQ(CountWarnings("\"pitch\""), 1u);

  EXPECT_FALSE(mixer->SetFloat("Pitch", std::nanf("")));
  EXPECT_FALSE(mixer->SetFloat("Volume", INFINITY));
  EXPECT_FLOAT_EQ(mixer->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(mixer->volume(), 1.0f);

  EXPECT_EQ(mixer->FindGroup("Master"), master);
  EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);
  EXPECT_EQ(master->audioMixer(), mixer);
}

TEST_F(AudioVoices, GroupOutlivingItsMixerRoutesWithFactorsOfOne) {
  AudioSource* s = MakeSource("Voice", master);
  mixer->SetFloat("Pitch", 0.5f);
  s->Play();
  mixer.reset();  // the source still holds the group
  EXPECT_EQ(master->audioMixer(), nullptr);
  EXPECT_FLOAT_EQ(s->effectivePitch(), 1.0f);
  s->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(VoiceOf(1).params.pitch, 1.0f);
}

TEST_F(AudioVoices, PlayRestartsTheOneVoice) {
  AudioSource* s = MakeSource("Voice");
  s->Play();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  s->Play();
  EXPECT_EQ(backend->created, 1);  // still one voice: it never overlaps itself
  EXPECT_EQ(VoiceOf(1).plays, 2);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  RunSeconds(0.7);  // 1.2 s after the first Play: still playing because it restarted
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.4);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(VoiceOf(1).playing);
}

TEST_F(AudioVoices, PlayingTimeFollowsPitchLoopAndRealTime) {
  AudioSource* slow = MakeSource("Slow");
  slow->SetPitch(0.5f);  // a 1 s clip lasts 2 s
  AudioSource* changed = MakeSource("Changed", master);
  AudioSource* looped = MakeSource("Looped");
  looped->SetLoop(true);
  for (AudioSource* s : {slow, changed, looped}) s->Play();
  world.SetTimeScale(0.0f);  // audio runs on real time
  RunSeconds(0.5);
  mixer->SetFloat("Pitch", 0.5f);  // the remaining half second of clip now takes 1 s
  RunSeconds(0.9);
  EXPECT_TRUE(slow->isPlaying());
  EXPECT_TRUE(changed->isPlaying());
  RunSeconds(0.2);
  EXPECT_TRUE(slow->isPlaying());
  EXPECT_FALSE(changed->isPlaying());
  RunSeconds(0.5);
  EXPECT_FALSE(slow->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.1f, 1e-3f);
  // Leaving the loop plays to the end of the current pass.
  looped->SetLoop(false);
  EXPECT_FALSE(VoiceOf(3).params.loop);
  RunSeconds(0.85);
  EXPECT_TRUE(looped->isPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioVoices, SettersUpdateThePlayingVoice) {
  AudioSource* s = MakeSource("Voice", master);
  s->Play();
  s->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(VoiceOf(1).params.gain, 0.3f);
  s->SetPitch(1.7f);
  EXPECT_FLOAT_EQ(VoiceOf(1).params.pitch, 1.7f);
  s->SetLoop(true);
  EXPECT_TRUE(VoiceOf(1).params.loop);
  s->SetPitch(std::nanf(""));
  s->SetVolume(INFINITY);
  EXPECT_FLOAT_EQ(s->pitch(), 1.7f);
  EXPECT_FLOAT_EQ(s->volume(), 0.3f);
  EXPECT_EQ(CountWarnings("refused"), 2u);
  // Changing the clip touches nothing until the next Play.
  auto first = VoiceOf(1).clip;
  s->clip = ClipOfSeconds(0.2f);
  EXPECT_EQ(VoiceOf(1).clip, first);
  s->Play();
  EXPECT_EQ(VoiceOf(1).clip, s->clip);
}

TEST_F(AudioVoices, PlayOnAwakeEnableAndDisable) {
  GameObject* obj = world.CreateObject("Music");
  AudioSource* s = obj->AddComponent<AudioSource>([](AudioSource& a) {
    a.clip = ClipOfSeconds(5.0f);
    a.SetLoop(true);
  });
  EXPECT_TRUE(s->isPlaying());  // playOnAwake is on by default
  EXPECT_EQ(VoiceOf(1).plays, 1);
  obj->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(VoiceOf(1).playing);
  s->Play();  // on an inactive object: refused
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(CountWarnings("cannot play"), 1u);
  obj->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(VoiceOf(1).plays, 2);

  AudioSource* quiet = MakeSource("Quiet");
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_EQ(backend->created, 1);  // no voice until the first Play
  quiet->clip = nullptr;
  quiet->Play();  // nothing to play
  EXPECT_FALSE(quiet->isPlaying());
  quiet->clip = AudioClip::FromSamples("Empty", {}, 8000);
  quiet->Play();
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioVoices, RemovingTheSourceFreesItsVoice) {
  AudioSource* a = MakeSource("A", master);
  AudioSource* b = MakeSource("B");
  a->Play();
  b->Play();
  EXPECT_EQ(world.audio().voiceCount(), 2);
  GameObject::Destroy(a->gameObject());
  EXPECT_TRUE(VoiceOf(1).alive);  // removal waits for the end of the frame
  world.Step(1.0f / 60);
  EXPECT_FALSE(VoiceOf(1).alive);
  EXPECT_TRUE(VoiceOf(2).alive);
  EXPECT_EQ(world.audio().voiceCount(), 1);
  GameObject::Destroy(b);
  world.Step(1.0f / 60);
  EXPECT_FALSE(VoiceOf(2).alive);
  EXPECT_EQ(world.audio().voiceCount(), 0);
  // With no voice left the back-end may be replaced again; with one it may not.
  AudioSource* c = MakeSource("C");
  c->Play();
  world.audio().UseBackend(std::make_unique<RecordingBackend>());
  EXPECT_EQ(CountWarnings("can only be replaced"), 1u);
}

TEST(AudioNoDevice, RunsSilentAfterOneWarningAndEverythingStillWorks) {
  {
    World world;
    EXPECT_FALSE(world.audio().opened());  // nothing is opened before a sound is played
    GameObject* obj = world.CreateObject("Voice");
    AudioSource* s = obj->AddComponent<AudioSource>([](AudioSource& a) {
      a.playOnAwake = false;
      a.clip = ClipOfSeconds(0.5f);
    });
    s->Stop();  // before any Play
    s->SetPitch(2.0f);
    EXPECT_FALSE(world.audio().opened());
    s->Play();
    EXPECT_TRUE(world.audio().opened());
    EXPECT_FALSE(world.audio().audible());
    EXPECT_EQ(gNoDeviceWarnings, 1);
    EXPECT_TRUE(s->isPlaying());
    world.Step(0.2f);
    EXPECT_TRUE(s->isPlaying());
    world.Step(0.1f);  // 0.3 s at pitch 2 covers the 0.5 s clip
    EXPECT_FALSE(s->isPlaying());
    auto mixer = AudioMixer::Create("Mixer");
    s->SetOutputAudioMixerGroup(mixer->AddGroup("Master"));
    s->Play();
    mixer->SetFloat("Pitch", 0.3f);
    s->SetVolume(0.1f);
    s->SetLoop(true);
    world.Step(1.0f / 60);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
  }
  // Another world: the failure is remembered, no second warning and no retry.
  World again;
  GameObject* obj = again.CreateObject("Voice");
  AudioSource* s = obj->AddComponent<AudioSource>([](AudioSource& a) { a.clip = ClipOfSeconds(0.5f); });
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(again.audio().audible());
  EXPECT_EQ(gNoDeviceWarnings, 1);
}

}  // namespace
