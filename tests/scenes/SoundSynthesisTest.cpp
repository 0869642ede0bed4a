// The game's sounds are synthesised when first played, not when a scene is built.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/AudioManagerScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "scenes/SoundBank.h"

using namespace platform;

TEST(SoundSynthesis, WaitsForTheFirstPlayAndThenMakesOnlyThatClipWhole) {
  setenv("ALSOFT_DRIVERS", "silkloop-no-such-driver", 1);
  World world;
  auto mixer = game::MakeGameMixer();
  GameObject* obj = world.CreateObject("Audio");
  game::AddSoundRegistry(obj, mixer->FindGroup("SFX"));
  world.Step(1.0f / 60.0f);
  for (const auto& e : game::SoundBank::Clips()) EXPECT_FALSE(e.clip->made()) << e.name;

  auto* registry = obj->GetComponent<game::AudioManagerScript>();
  registry->Play("Sharp");
  auto sharp = game::SoundBank::Clip("Sharp");
  EXPECT_TRUE(sharp->made());
  EXPECT_GT(sharp->length(), 0.02f);
  EXPECT_TRUE(registry->Find("Sharp")->source.get()->isPlaying());
  EXPECT_FALSE(game::SoundBank::Clip("PlayerDead")->made());
}
