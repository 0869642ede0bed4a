// The game's sounds are synthesised when first played, not when a scene is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/AudioManagerScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "scenes/SoundBank.h"

using namespace platform;

// The bank's clips live for the whole process: when other tests of this program played some
// first, those are whole already, so the test watches only the ones still unmade.
TEST(SoundSynthesis, WaitsForTheFirstPlayAndThenMakesOnlyThatClipWhole) {
  setenv("ALSOFT_DRIVERS", "silkloop-no-such-driver", 1);
  std::vector<std::string> unmade;
  for (const auto& e : game::SoundBank::Clips())
    if (!e.clip->made()) unmade.push_back(e.name);
  if (unmade.size() < 2) GTEST_SKIP() << "earlier tests in this process made the clips";
  // "Sharp" when it is still unmade, else the first unmade one; another one stays unplayed.
  const std::string played = std::count(unmade.begin(), unmade.end(), "Sharp") ? "Sharp" : unmade.front();
  const std::string other = unmade.front() == played ? unmade.back() : unmade.front();

  World world;
  auto mixer = game::MakeGameMixer();
  GameObject* obj = world.CreateObject("Audio");
  game::AddSoundRegistry(obj, mixer->FindGroup("SFX"));
  world.Step(1.0f / 60.0f);
  for (const std::string& name : unmade) EXPECT_FALSE(game::SoundBank::Clip(name)->made()) << name;

  auto* registry = obj->GetComponent<game::AudioManagerScript>();
  registry->Play(played);
  auto clip = game::SoundBank::Clip(played);
  EXPECT_TRUE(clip->made());
  EXPECT_GT(clip->length(), 0.02f);
  EXPECT_TRUE(registry->Find(played)->source.get()->isPlaying());
  EXPECT_FALSE(game::SoundBank::Clip(other)->made()) << other;
}
