/*
 * Builds the game's sound registry on objects in fresh worlds and checks the sounds, clips and
 * sources it ends up with. One list of names drives the checks, so a sound added to the game has
 * to be added there too. Clips come from a bank that outlives the worlds, and the second test
 * relies on this to compare clips between two registries. The driver variable is set during static
 * initialisation, before a test can play anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/AudioManagerScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/SoundBank.h"
#include "scenes/SoundData.h"

using game::AudioManagerScript;
using game::Sound;
using namespace platform;

namespace {

// Plays here go to no device: OpenAL is given a driver list that names no real driver.
const bool kNoDevice = [] { return setenv("ALSOFT_DRIVERS", "silkloop-no-such-driver", 1) == 0; }();

// Every sound the game plays.
const char* const kNames[] = {
    "EnemyDead", "PlayerDead", "PlayerMoving", "HoopCollected", "ComboCollected", "SliceHoopCollected",
    "Sharp",     "Bloop",      "Unlocked",     "Error",         "Click",          "LaserWarning"};

TEST(SoundRegistry, RegistersEveryGameSoundWithItsOwnShortSoftClip) {
  // Had the variable not been set, the plays further down could open a real device, so the test
  // stops here.
  ASSERT_TRUE(kNoDevice);
  World world;
  auto mixer = game::MakeGameMixer();
  auto sfx = mixer->FindGroup("SFX");
  ASSERT_TRUE(sfx);
  GameObject* obj = world.CreateObject("Audio");
  game::AddSoundRegistry(obj, sfx);
  AudioManagerScript* r = obj->GetComponent<AudioManagerScript>();
  ASSERT_TRUE(r);
  ASSERT_EQ(AudioManagerScript::instance.get(), r);
  // There are twelve names. An equal count here, together with the lookup of each name below,
  // leaves no room for a registered sound that is missing from the list.
  EXPECT_EQ(r->sounds.size(), std::size(kNames));

  std::vector<const AudioClip*> seen;
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const Sound* s = r->Find(name);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    ASSERT_GT(s->clip->sampleCount(), 0u);
    EXPECT_EQ(s->output, sfx);
    EXPECT_EQ(s->volume, 1.0f);
    EXPECT_EQ(s->pitch, 1.0f);
    EXPECT_FALSE(s->loop);
    ASSERT_TRUE(s->source);
    EXPECT_EQ(s->source->clip, s->clip);
    EXPECT_EQ(s->source->outputAudioMixerGroup(), sfx);
    EXPECT_FALSE(s->source->loop());

    // Short and well under full scale, and ending in silence (no click at the cut).
    EXPECT_LE(s->clip->length(), 0.8f);
    float peak = 0.0f;
    // Samples swing both ways, so the absolute value is taken; a clip whose loudest point is
    // negative would otherwise measure too low.
    for (float x : s->clip->samples()) peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, game::sound_data::SoundsData().peak, 1e-3f);
    EXPECT_LT(std::fabs(s->clip->samples().back()), 1e-3f);

    // Each clip is compared with those before it, which covers every pair once: 66 comparisons for
    // twelve clips.
    for (const AudioClip* other : seen) EXPECT_NE(other->samples(), s->clip->samples()) << other->name();
    seen.push_back(s->clip.get());
  }

  // Every name plays without a warning, and slow motion on the mixer reaches the voices.
  Log::ClearWarnings();
  for (const char* name : kNames) r->Play(name);
  mixer->SetFloat("Pitch", 0.5f);
  // The source's own pitch of 1 times the mixer's 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(r->Find("PlayerMoving")->source->effectivePitch(), 0.5f);
  std::vector<std::string> warnings = Log::Warnings();
  // With no driver the missing device is reported, and that is expected here; whatever is left
  // after removing it is a real fault.
  std::erase_if(warnings, [](const std::string& w) { return w.rfind("Audio: no audio device", 0) == 0; });
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(SoundRegistry, ClipsAreMadeOnceAndSharedByEveryRegistry) {
  World first;
  auto mixer = game::MakeGameMixer();
  float pitch = 0.0f, volume = 0.0f;
  EXPECT_TRUE(mixer->GetFloat("Pitch", pitch));
  EXPECT_TRUE(mixer->GetFloat("Volume", volume));
  EXPECT_EQ(pitch, 1.0f);
  EXPECT_EQ(volume, 1.0f);
  ASSERT_EQ(mixer->groups().size(), 1u);

  GameObject* a = first.CreateObject("Audio");
  game::AddSoundRegistry(a, mixer->FindGroup("SFX"));
  std::shared_ptr<AudioClip> ding = a->GetComponent<AudioManagerScript>()->Find("ComboCollected")->clip;
  EXPECT_EQ(ding, game::SoundBank::Clip("ComboCollected"));
  // Names are matched by exact case, and an unknown name gives null.
  EXPECT_EQ(game::SoundBank::Clip("comboCollected"), nullptr);

  World second;
  GameObject* b = second.CreateObject("Audio");
  // Deactivating comes before the registry is added; the other way round the creation hook would
  // run at once and the state checked below would not occur.
  b->SetActive(false);
  game::AddSoundRegistry(b, mixer->FindGroup("SFX"));
  AudioManagerScript* later = b->GetComponent<AudioManagerScript>();
  // Filled before the creation hook, which waits for the object to become active.
  ASSERT_EQ(later->sounds.size(), std::size(kNames));
  // The source is made by that hook, so it is still absent, while the clip can already be looked
  // up.
  EXPECT_FALSE(later->sounds[0].source);
  EXPECT_EQ(later->Find("ComboCollected")->clip, ding);
}

}  // namespace
