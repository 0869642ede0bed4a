#pragma once
// assets/sounds.json: the recipe of every game sound, read once. A recipe is a voice: one
// oscillator (or silence) shaped by a list of steps, in order; a step may mix further voices in,
// each at its own offset and gain, so a sound is a small tree of oscillators. Synthesise() turns a
// voice into samples with the host's synthesiser (platform/audio/Signal.h), one call per node, so
// the same recipe always gives the same samples.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/audio/Signal.h"

namespace game::sound_data {

/// The oscillator of a voice ("silence": none, only its length).
enum class Wave { Sine, Triangle, Square, Saw, Noise, Silence };
std::span<const content::EnumName<Wave>> Names(Wave);
enum class Glide { Linear, Exponential };
std::span<const content::EnumName<Glide>> Names(Glide);

struct Step;

/// An oscillator at `hz` (a sweep to `toHz` when given) for `seconds`, then its steps in order.
/// Noise takes `seed` (each sound its own, so every clip is the same on every run); noise at
/// 0 Hz is white.
struct Voice {
  Wave wave = Wave::Silence;
  float hz = 0.0f;
  std::optional<float> toHz;
  Glide glide = Glide::Exponential;
  float seconds = 0.0f;
  int seed = 1;
  std::vector<Step> steps;
};

/// A voice mixed in by a step: `at` seconds after the step's start, times `gain`, its frequency
/// times `detune` (1.006: a few cents sharp, so that two copies beat).
struct Layer {
  Voice voice;
  float at = 0.0f;
  float gain = 1.0f;
  float detune = 1.0f;
};

/// One shaping step. A step holds one operation; one that holds several applies them in the
/// order lowPass, decay, adsr, mix.
///
/// `mix` adds its layers, in order, starting `at` seconds in; with `repeat` (or `notes`) it does
/// so several times, `every` seconds apart, and with `notes` each round's voices play that
/// round's note (hertz, in place of the voice's own `hz`).
struct Step {
  std::optional<float> lowPass;               // cutoff, hertz
  std::optional<std::array<float, 2>> decay;  // [attack, time constant], seconds
  std::optional<std::array<float, 4>> adsr;   // [attack, decay, sustain level, release]
  std::vector<Layer> mix;
  float at = 0.0f;
  int repeat = 1;
  float every = 0.0f;
  std::vector<float> notes;
};

struct Sound {
  std::string name;   // the registry's name ("EnemyDead")
  std::string about;  // what it is and why it sounds so (for whoever tunes it)
  Voice voice;
};

/// The whole file: every sound, in the order the registry lists them, and the finish every clip
/// gets (a last fade so that no clip stops on a step, then its peak).
struct Sounds {
  float fadeOut = 0.0f;  // seconds
  float peak = 0.5f;     // of full scale 1
  std::vector<Sound> sounds;
};

template <class V>
void Fields(Voice& x, V& v) {
  v("wave", x.wave);
  v("hz", x.hz);
  v("toHz", x.toHz);
  v("glide", x.glide);
  v("seconds", x.seconds);
  v("seed", x.seed);
  v("steps", x.steps);
}
template <class V>
void Fields(Layer& x, V& v) {
  v("voice", x.voice);
  v("at", x.at);
  v("gain", x.gain);
  v("detune", x.detune);
}
template <class V>
void Fields(Step& x, V& v) {
  v("lowPass", x.lowPass);
  v("decay", x.decay);
  v("adsr", x.adsr);
  v("mix", x.mix);
  v("at", x.at);
  v("repeat", x.repeat);
  v("every", x.every);
  v("notes", x.notes);
}
template <class V>
void Fields(Sound& x, V& v) {
  v("name", x.name);
  v("about", x.about);
  v("voice", x.voice);
}
template <class V>
void Fields(Sounds& x, V& v) {
  v("fadeOut", x.fadeOut);
  v("peak", x.peak);
  v("sounds", x.sounds);
}

/// assets/sounds.json, read on first use.
const Sounds& SoundsData();

/// The voice's samples at `sampleRate`.
platform::Signal Synthesise(const Voice& voice, int sampleRate);
/// A whole sound as the game plays it: the voice, faded out and normalised as `file` says.
platform::Signal Finish(const Sounds& file, const Voice& voice, int sampleRate);

}  // namespace game::sound_data
