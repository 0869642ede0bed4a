/*
 * Turns the loaded sound recipes into one list of named clips and copies that list into a scene's
 * sound registry. Clips() builds the list on first use and keeps it. Clip() and AddSoundRegistry()
 * both read it, so registries share clip objects instead of holding their own.
 */
#include "scenes/SoundBank.h"

#include "base/AudioManagerScript.h"
#include "platform/ui/Button.h"
#include "scenes/SoundData.h"

namespace game {
namespace {

std::vector<SoundBank::Entry> Build() {
  std::vector<SoundBank::Entry> out;
  const sound_data::Sounds& file = sound_data::SoundsData();
  // The synthesis callbacks run later and hold references to `file` and `sound`. Both live inside
  // the static that SoundsData() returns, so they outlast this function; a local copy would
  // dangle.
  for (const sound_data::Sound& sound : file.sounds) {
    // Synthesised at the first play, from the recipe as the file gives it.
    out.push_back({sound.name, platform::AudioClip::FromRecipe(sound.name, [&file, &sound] {
                     return sound_data::Finish(file, sound.voice, SoundBank::kSampleRate);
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
    // The instance is looked up at press time, so the hook keeps working when another registry
    // takes over, and a press is silent while there is none.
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
