// The world's master gain multiplies every voice, also one already playing, and refuses what is
// not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Signal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using namespace platform;

// The gain each voice was last given.
class GainBackend final : public AudioBackend {
 public:
  // Written by both Play and SetParams, so an entry is the voice's latest gain, whether it was set
  // at the start or while sounding.
  std::map<int, float> gain;
  int voices = 0;
  // Ids count up from 1, which is why the test can name its only voice as 1.
  int CreateVoice() override { return ++voices; }
  void DestroyVoice(int) override {}
  void Play(int id, const std::shared_ptr<AudioClip>&, const VoiceParams& p) override { gain[id] = p.gain; }
  void Stop(int) override {}
  void SetParams(int id, const VoiceParams& p) override { gain[id] = p.gain; }
  bool audible() const override { return true; }
  std::string Describe() const override { return "gain"; }
};

TEST(MasterGain, MultipliesEveryVoiceAtOnceWithTheSourceAndTheMixer) {
  World world;
  auto b = std::make_unique<GainBackend>();
  // Taken before the move, because b is null afterwards and the recorded gains must still be read.
  GainBackend* backend = b.get();
  world.audio().UseBackend(std::move(b));
  auto mixer = AudioMixer::Create("Test");
  auto clip = AudioClip::FromSignal("Tone", Signal::Tone(Wave::Sine, 440, 2.0f, 8000).NormalizePeak(0.3f));
  auto* music = GameObject::Create("Music")->AddComponent<AudioSource>([&](AudioSource& s) {
    s.clip = clip;
    s.playOnAwake = false;
    s.SetLoop(true);
    s.SetVolume(0.5f);
    s.SetOutputAudioMixerGroup(mixer->AddGroup("Music"));
  });
  mixer->SetFloat("Volume", 0.8f);
  music->Play();
  ASSERT_EQ(backend->voices, 1);
  const int voice = 1;
  // Source 0.5 times mixer 0.8 gives 0.4. The clip's peak of 0.3 lies in its samples and does not
  // enter the voice's gain.
  EXPECT_FLOAT_EQ(backend->gain[voice], 0.4f);

  // No world step follows, so the setter itself has to reach the playing voice: 0.4 × 0.5 = 0.2.
  world.audio().SetMasterGain(0.5f);
  EXPECT_FLOAT_EQ(backend->gain[voice], 0.2f) << "the playing voice follows at once";
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0.2f);
  world.audio().SetMasterGain(0.0f);
  EXPECT_EQ(backend->gain[voice], 0.0f) << "silence";
  world.audio().SetMasterGain(7.0f);
  EXPECT_FLOAT_EQ(world.audio().masterGain(), 1.0f) << "clamped";

  // Starts the count afresh, so that the one warning expected below can only come from the NaN,
  // which also leaves the gain at 1.
  Log::ClearWarnings();
  world.audio().SetMasterGain(std::nanf(""));
  EXPECT_FLOAT_EQ(world.audio().masterGain(), 1.0f);
  EXPECT_EQ(Log::Warnings().size(), 1u);
}

}  // namespace
