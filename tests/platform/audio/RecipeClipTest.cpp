// Clips made from a recipe: synthesised once, on first use, whole, whichever thread asks first.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Signal.h"

using namespace platform;

TEST(RecipeClip, MadeOnceOnFirstUseAndWholeForEveryThread) {
  std::atomic<int> runs{0};
  auto clip = AudioClip::FromRecipe("tone", [&] {
    ++runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for the others to ask meanwhile
    return Signal::Tone(Wave::Sine, 440.0f, 0.25f, 22050);
  });
  EXPECT_FALSE(clip->made());
  EXPECT_EQ(clip->name(), "tone");
  // Asking for the name or for made() must not run the recipe.
  EXPECT_EQ(runs.load(), 0);
  // Each thread writes only its own element and the results are read after the joins, so the
  // vector needs no lock.
  std::vector<size_t> counts(6);
  std::vector<std::thread> askers;
  // Odd askers go through samples() and even ones through sampleCount(), so both ways in must
  // start the recipe or wait for it.
  for (size_t i = 0; i < counts.size(); ++i)
    askers.emplace_back([&, i] { counts[i] = i % 2 ? clip->samples().size() : clip->sampleCount(); });
  for (auto& t : askers) t.join();
  EXPECT_EQ(runs.load(), 1);
  EXPECT_TRUE(clip->made());
  for (size_t n : counts) EXPECT_EQ(n, clip->sampleCount());
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
}

TEST(RecipeClip, KeepsTheRulesOfAMadeClip) {
  auto bad = AudioClip::FromRecipe("bad", [] {
    Signal s = Signal::Silence(0.01f, 1000);  // a sample rate out of range
    return s;
  });
  EXPECT_EQ(bad->sampleRate(), AudioClip::kDefaultSampleRate);
  // A full-scale square times 5 asks for peaks of 5, which the clip has to bring back within ±1.
  auto loud = AudioClip::FromRecipe("loud", [] { return Signal::Tone(Wave::Square, 100.0f, 0.05f, 8000).Gain(5.0f); });
  for (float s : loud->samples()) ASSERT_LE(std::fabs(s), 1.0f);
  // A null recipe counts as an empty sound and is not called.
  auto none = AudioClip::FromRecipe("none", nullptr);
  EXPECT_EQ(none->sampleCount(), 0u);
}
