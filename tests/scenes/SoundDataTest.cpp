// assets/sounds.json: a recipe in the file makes exactly the samples of the same synthesiser calls
// written out by hand, and a fault in a recipe warns with its place and keeps the default.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/audio/Signal.h"
#include "platform/core/Log.h"
#include "scenes/SoundData.h"

using platform::Glide;
using platform::Log;
using platform::Signal;
using platform::Wave;
namespace sounds = game::sound_data;

namespace {

constexpr int kRate = 44100;

// Parses a text into fresh data. The log is cleared first so that the warnings handed back belong
// to this text alone, and again afterwards so that they do not leak into another test. The
// warnings pointer may be left null.
sounds::Sounds Parsed(const std::string& text, std::vector<std::string>* warnings = nullptr) {
  Log::ClearWarnings();
  sounds::Sounds file;
  game::content::Parse(text, "sounds.json", file);
  if (warnings) *warnings = Log::Warnings();
  Log::ClearWarnings();
  return file;
}

// The recipe below, as the synthesiser calls it stands for.
Signal ByHand() {
  // The order of calls here is part of the result: the samples are compared exactly, so even a
  // different order of float operations could show. The noise repeats because its seed is fixed.
  Signal s = Signal::Sweep(Wave::Noise, 400.0f, 1800.0f, 0.2f, Glide::Linear, kRate, 9);
  s.LowPass(900.0f).Decay(0.003f, 0.05f);
  // The start time moves on by 0.07 for each note, so the 660 note starts at 0.01 and 0.03 and the
  // 880 note at 0.08 and 0.10, the later one of each pair being the quieter, detuned copy.
  float at = 0.01f;
  for (float hz : {660.0f, 880.0f}) {
    s.Mix(Signal::Tone(Wave::Triangle, hz, 0.1f, kRate).Adsr(0.004f, 0.02f, 0.7f, 0.03f), at, 0.5f);
    // The detune multiplies the note's frequency: 660 becomes 663.96 and 880 becomes 885.28.
    s.Mix(Signal::Tone(Wave::Triangle, hz * 1.006f, 0.1f, kRate).Adsr(0.004f, 0.02f, 0.7f, 0.03f), at + 0.02f, 0.25f);
    at += 0.07f;
  }
  // The repeats start at 0 and 0.17. The second lasts until 0.22, past the 0.2 seconds of noise,
  // so the recipe has to treat a sound running over the end as these calls do.
  for (int i = 0; i < 2; ++i) s.Mix(Signal::Tone(Wave::Square, 98.0f, 0.05f, kRate), 0.17f * static_cast<float>(i));
  // An envelope with no attack or decay and a full sustain does nothing but fade out the last 0.02
  // seconds. It corresponds to the file's "fadeOut" and comes before the scaling to "peak".
  return s.Adsr(0.0f, 0.0f, 1.0f, 0.02f).NormalizePeak(0.4f);
}

// The voices under "notes" give no "hz" because each note supplies it. The square voice leaves out
// "at" and "gain", which stands for a Mix call with just a start time.
const char* const kRecipe = R"({
  "fadeOut": 0.02, "peak": 0.4,
  "sounds": [{"name": "Test", "voice": {
    "wave": "noise", "hz": 400, "toHz": 1800, "glide": "linear", "seconds": 0.2, "seed": 9,
    "steps": [
      {"lowPass": 900}, {"decay": [0.003, 0.05]},
      {"at": 0.01, "every": 0.07, "notes": [660, 880], "mix": [
        {"voice": {"wave": "triangle", "seconds": 0.1, "steps": [{"adsr": [0.004, 0.02, 0.7, 0.03]}]}, "gain": 0.5},
        {"voice": {"wave": "triangle", "seconds": 0.1, "steps": [{"adsr": [0.004, 0.02, 0.7, 0.03]}]},
         "at": 0.02, "gain": 0.25, "detune": 1.006}]},
      {"repeat": 2, "every": 0.17, "mix": [{"voice": {"wave": "square", "hz": 98, "seconds": 0.05}}]}
    ]}}]
})";

TEST(SoundRecipes, ARecipeMakesTheSameSamplesAsTheCallsItStandsFor) {
  std::vector<std::string> warnings;
  const sounds::Sounds file = Parsed(kRecipe, &warnings);
  EXPECT_EQ(warnings, std::vector<std::string>{});
  ASSERT_EQ(file.sounds.size(), 1u);
  const Signal made = sounds::Finish(file, file.sounds[0].voice, kRate);
  const Signal expected = ByHand();
  ASSERT_GT(expected.samples().size(), 0u);
  // Bit for bit: a retuned file must be the only way a sound changes.
  EXPECT_EQ(made.samples(), expected.samples());
}

TEST(SoundRecipes, AFaultWarnsWithItsPlaceAndKeepsTheDefault) {
  std::vector<std::string> warnings;
  // Four separate faults: a wave name outside the list, a decay with one number where two are
  // needed, a misspelt key, and text in place of a number two levels down.
  const sounds::Sounds file = Parsed(R"({"sounds": [{"name": "A", "voice": {
      "wave": "hum", "hz": 440, "seconds": 0.1,
      "steps": [{"decay": [0.01]}, {"lowPas": 300}, {"mix": [{"voice": {"wave": "sine", "seconds": "long"}}]}]}}]})",
                                     &warnings);
  const std::vector<std::string> expected = {
      "Content: sounds.json:sounds[0].voice.wave is not one of \"sine\", \"triangle\", \"square\", \"saw\", \"noise\", "
      "\"silence\" (it is \"hum\"); keeping the default",
      "Content: sounds.json:sounds[0].voice.steps[0].decay is not the expected shape (it is an array); keeping the "
      "default",
      "Content: sounds.json:sounds[0].voice.steps[1].lowPas is not a known key; ignored",
      "Content: sounds.json:sounds[0].voice.steps[2].mix[0].voice.seconds is not a number (it is \"long\"); keeping "
      "the default",
  };
  // The whole list is compared, so the order of the warnings and the index in each path count as
  // much as the wording.
  EXPECT_EQ(warnings, expected);
  ASSERT_EQ(file.sounds.size(), 1u);
  const sounds::Voice& v = file.sounds[0].voice;
  // The default wave is silence, so a voice with a mistyped wave goes quiet instead of turning
  // into some other sound.
  EXPECT_EQ(v.wave, sounds::Wave::Silence);
  EXPECT_FALSE(v.steps[0].decay);
  // What is left still synthesises: silence of the voice's length, nothing that breaks a run.
  const Signal s = sounds::Finish(file, v, kRate);
  // At 44100 samples a second 0.1 seconds is 4410 samples; the valid "seconds" is kept although
  // its neighbour "wave" was refused.
  EXPECT_EQ(s.samples().size(), static_cast<size_t>(std::lround(0.1f * kRate)));
  // Finish also scales to a peak, and a signal with nothing in it has to come through that as
  // plain zeros.
  EXPECT_EQ(s.Peak(), 0.0f);
}

}  // namespace
