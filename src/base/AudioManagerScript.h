#pragma once
// The sound registry: every game sound is played by name through `instance`. Each registered
// sound has exactly one voice, so a sound never overlaps itself, and a volume or pitch set by a
// play variant stays on the voice for later plays.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

/// One registered sound (fields in declared order).
class Sound {
 public:
  std::string name;
  std::shared_ptr<platform::AudioClip> clip;
  std::shared_ptr<platform::AudioMixerGroup> output;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  /// Made by the registry on creation.
  platform::Ref<platform::AudioSource> source;
};

/// One play of a registered sound: the voice's own pitch and volume as it started.
struct SoundPlay {
  std::string name;
  float pitch = 1.0f;
  float volume = 1.0f;
};

class AudioManagerScript : public platform::Component {
 public:
  /// The plays of the current frame (of the current world), in order: the dump's "sounds".
  static std::vector<SoundPlay> PlaysThisFrame();

  static platform::Ref<AudioManagerScript> instance;

  /// Searched in array order: the first entry with a name wins.
  std::vector<Sound> sounds;

  /// Creation hook: a registry meeting a live one removes its own object; otherwise it
  /// registers and gives every entry its voice.
  void Awake() override;

  /// Play the sound as its voice stands.
  void Play(const std::string& name);
  /// Set the voice's volume, then play.
  void Play(const std::string& name, float volume);
  /// Set the voice's pitch to a random value in [min, max], then play.
  void Play(const std::string& name, float min, float max);
  /// Play, then raise the pitch by `amount` for the next play while the sum stays below `max`
  /// (or always, with `infinity`).
  void Play(const std::string& name, float max, float amount, bool infinity);
  /// Stop the voice if it plays; an unknown name does nothing (no warning: nobody relies on it).
  void StopPlaying(const std::string& name);
  /// Pitch back to 1 (does not play).
  void ResetPitchToOne(const std::string& name);
  /// Give an entry its voice on this registry's object.
  void SetNewSound(Sound& s);

  /// The entry of that name, or nullptr (no warning).
  Sound* Find(const std::string& name);

 private:
  Sound* Lookup(const std::string& name);
  /// Start the voice and note the play for PlaysThisFrame.
  static void Start(Sound& s);
};

}  // namespace game
