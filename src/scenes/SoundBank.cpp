#include "scenes/SoundBank.h"

#include "base/AudioManagerScript.h"
#include "platform/audio/Signal.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

using platform::Glide;
using platform::Signal;
using platform::Wave;

constexpr int kRate = SoundBank::kSampleRate;

// White noise from the synthesiser's own seeded generator (each sound its own seed, so that
// every clip is the same on every run).
Signal Noise(float seconds, uint32_t seed) { return Signal::Tone(Wave::Noise, 0.0f, seconds, kRate, seed); }

// A struck bell partial: instant attack, exponential ring.
Signal Partial(float hz, float seconds, float ring) {
  return Signal::Tone(Wave::Sine, hz, seconds, kRate).Decay(0.002f, ring);
}

// The kill must be heard over the closing shot's whoosh (air from 0.5 to 2.6 kHz): a glassy
// ping that glides up from 3 to 3.6 kHz with a sparkle above it, over a short low knock below
// the whoosh. Its energy sits where the whoosh has almost none.
Signal EnemyDead() {
  Signal ping = Signal::Sweep(Wave::Sine, 3000.0f, 3600.0f, 0.22f, Glide::Exponential, kRate).Decay(0.001f, 0.06f);
  ping.Mix(Partial(5400.0f, 0.12f, 0.03f), 0.012f, 0.35f);
  ping.Mix(Signal::Sweep(Wave::Sine, 190.0f, 70.0f, 0.1f, Glide::Exponential, kRate).Decay(0.002f, 0.025f), 0.0f,
           0.45f);
  return ping;
}

Signal PlayerDead() {
  Signal thud = Signal::Sweep(Wave::Sine, 150.0f, 42.0f, 0.5f, Glide::Exponential, kRate).Decay(0.004f, 0.11f);
  thud.Mix(Noise(0.12f, 11).LowPass(350.0f).LowPass(350.0f).Decay(0.001f, 0.03f), 0.0f, 2.5f);
  return thud;
}

Signal PlayerMoving() {
  // Held noise whose rate climbs brightens as it goes: the air rushing past.
  Signal air = Signal::Sweep(Wave::Noise, 500.0f, 2600.0f, 0.36f, Glide::Exponential, kRate, 23);
  air.LowPass(2200.0f).LowPass(2200.0f).Adsr(0.12f, 0.08f, 0.7f, 0.16f);
  air.Mix(Signal::Sweep(Wave::Sine, 220.0f, 330.0f, 0.36f, Glide::Exponential, kRate).Adsr(0.1f, 0.1f, 0.6f, 0.16f),
          0.0f, 0.08f);
  return air;
}

Signal HoopCollected() {
  Signal chime = Partial(1318.5f, 0.45f, 0.09f);
  chime.Mix(Partial(2637.0f, 0.2f, 0.04f), 0.0f, 0.3f);
  chime.Mix(Partial(1975.5f, 0.55f, 0.14f), 0.07f, 0.9f);
  chime.Mix(Partial(3951.0f, 0.2f, 0.035f), 0.07f, 0.2f);
  return chime;
}

Signal ComboCollected() {
  // A clean tone (the second harmonic stays weak) so that each step of the combo's pitch is
  // heard as a plain higher note.
  Signal ding = Partial(880.0f, 0.6f, 0.17f);
  ding.Mix(Partial(1760.0f, 0.3f, 0.06f), 0.0f, 0.2f);
  return ding;
}

Signal SliceHoopCollected() {
  Signal shimmer = Signal::Silence(0.0f, kRate);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  float at = 0.0f;
  for (float hz : notes) {
    // Two sines a few cents apart beat a few times a second: the shimmer.
    shimmer.Mix(Partial(hz, 0.5f, 0.13f), at, 0.5f);
    shimmer.Mix(Partial(hz * 1.006f, 0.5f, 0.13f), at, 0.5f);
    at += 0.05f;
  }
  return shimmer;
}

Signal Sharp() {
  Signal click = Signal::Tone(Wave::Triangle, 2600.0f, 0.05f, kRate).Decay(0.0005f, 0.009f);
  click.Mix(Signal::Tone(Wave::Sine, 5200.0f, 0.03f, kRate).Decay(0.0003f, 0.005f), 0.0f, 0.3f);
  click.Mix(Noise(0.02f, 31).LowPass(6000.0f).Decay(0.0003f, 0.003f), 0.0f, 0.4f);
  return click;
}

Signal Bloop() {
  return Signal::Sweep(Wave::Sine, 260.0f, 820.0f, 0.14f, Glide::Exponential, kRate).Adsr(0.004f, 0.03f, 0.7f, 0.07f);
}

// A soft, short tick for every button: a muted knock of 6 ms, heard as quiet beside the game's
// longer sounds at the same peak.
Signal Click() {
  Signal tick = Signal::Tone(Wave::Sine, 1500.0f, 0.03f, kRate).Decay(0.0008f, 0.006f);
  tick.Mix(Noise(0.015f, 41).LowPass(2500.0f).Decay(0.0003f, 0.002f), 0.0f, 0.5f);
  return tick;
}

// The laser's warning: three quick falling two-tone pips, like a small alarm, over the warning
// line's first half second.
Signal LaserWarning() {
  Signal alarm = Signal::Silence(0.0f, kRate);
  for (int i = 0; i < 3; ++i) {
    Signal pip = Signal::Tone(Wave::Triangle, 880.0f, 0.07f, kRate).Adsr(0.004f, 0.02f, 0.7f, 0.02f);
    pip.Mix(Signal::Tone(Wave::Triangle, 660.0f, 0.07f, kRate).Adsr(0.004f, 0.02f, 0.7f, 0.03f), 0.06f);
    alarm.Mix(pip, 0.17f * static_cast<float>(i));
  }
  return alarm;
}

Signal FanfareNote(float hz, float seconds, float release) {
  Signal note = Signal::Tone(Wave::Triangle, hz, seconds, kRate);
  note.Mix(Signal::Tone(Wave::Sine, 2.0f * hz, seconds, kRate), 0.0f, 0.15f);
  return note.Adsr(0.008f, 0.06f, 0.6f, release);
}

Signal Unlocked() {
  Signal fanfare = FanfareNote(784.0f, 0.14f, 0.04f);
  fanfare.Mix(FanfareNote(1046.5f, 0.42f, 0.26f), 0.15f);
  return fanfare;
}

Signal ErrorBuzz() {
  auto pulse = [] {
    Signal buzz = Signal::Tone(Wave::Square, 98.0f, 0.15f, kRate).LowPass(500.0f).LowPass(900.0f);
    buzz.Mix(Signal::Tone(Wave::Triangle, 103.0f, 0.15f, kRate), 0.0f, 0.5f);
    return buzz.Adsr(0.01f, 0.03f, 0.8f, 0.04f);
  };
  Signal error = pulse();
  error.Mix(pulse(), 0.2f);
  return error;
}

std::vector<SoundBank::Entry> Build() {
  struct Recipe {
    const char* name;
    Signal (*make)();
  };
  const Recipe recipes[] = {
      {"EnemyDead", EnemyDead},
      {"PlayerDead", PlayerDead},
      {"PlayerMoving", PlayerMoving},
      {"HoopCollected", HoopCollected},
      {"ComboCollected", ComboCollected},
      {"SliceHoopCollected", SliceHoopCollected},
      {"Sharp", Sharp},
      {"Bloop", Bloop},
      {"Unlocked", Unlocked},
      {"Error", ErrorBuzz},
      {"Click", Click},
      {"LaserWarning", LaserWarning},
  };
  std::vector<SoundBank::Entry> out;
  for (const Recipe& r : recipes) {
    // Synthesised at the first play. A last 10 ms fade so that no clip stops on a step (a click).
    out.push_back({r.name, platform::AudioClip::FromRecipe(r.name, [make = r.make] {
                     return make().Adsr(0.0f, 0.0f, 1.0f, 0.01f).NormalizePeak(SoundBank::kPeak);
                   })});
  }
  return out;
}

}  // namespace

const std::vector<SoundBank::Entry>& SoundBank::Clips() {
  static const std::vector<Entry> clips = Build();
  return clips;
}

std::shared_ptr<platform::AudioClip> SoundBank::Clip(const std::string& name) {
  for (const Entry& e : Clips())
    if (e.name == name) return e.clip;
  return nullptr;
}

std::shared_ptr<platform::AudioMixer> MakeGameMixer() {
  auto mixer = platform::AudioMixer::Create("GameMixer");
  mixer->AddGroup("SFX");
  return mixer;
}

void AddSoundRegistry(platform::GameObject* obj, std::shared_ptr<platform::AudioMixerGroup> sfx) {
  if (!obj) return;
  // Every button answers a press with the soft click.
  platform::Button::ClickHook() = [] {
    if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Click");
  };
  obj->AddComponent<AudioManagerScript>([&](AudioManagerScript& registry) {
    for (const SoundBank::Entry& e : SoundBank::Clips()) {
      Sound s;
      s.name = e.name;
      s.clip = e.clip;
      s.output = sfx;
      s.volume = 1.0f;
      s.pitch = 1.0f;
      s.loop = false;
      registry.sounds.push_back(std::move(s));
    }
  });
}

}  // namespace game
