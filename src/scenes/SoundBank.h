#pragma once
// The game's sounds. Every clip is synthesised (no sound files) the first time it is played, from
// its recipe in assets/sounds.json (scenes/SoundData.h), and shared by every registry of the
// process: clips are immutable. The file says what each sound is ("about") and holds the peak
// every clip is normalised to.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/GameObject.h"

namespace game {

class SoundBank {
 public:
  /// The rate every clip is made at (the host mixes at it).
  static constexpr int kSampleRate = 44100;

  struct Entry {
    std::string name;
    std::shared_ptr<platform::AudioClip> clip;
  };

  /// Every game sound, one entry per sound name, in the order registries list them. Made on
  /// the first call (each clip's synthesis waits for its first play), the same clips for the
  /// rest of the process.
  static const std::vector<Entry>& Clips();
  /// The clip registered under `name` (exact, case-sensitive), or nullptr.
  static std::shared_ptr<platform::AudioClip> Clip(const std::string& name);
};

/// A fresh mixer for a scene's sounds: the exposed parameters "Pitch" and "Volume" (both 1) and
/// one group "SFX" that every sound goes through. The caller keeps the mixer alive as long as
/// its group is used (a group whose mixer is gone passes voices through unchanged, so slow
/// motion would no longer reach them).
std::shared_ptr<platform::AudioMixer> MakeGameMixer();

/// Add the sound registry (AudioManagerScript) to `obj` with every game sound of SoundBank,
/// routed through `sfx`, at volume 1 and pitch 1, not looping. The entries are in place before
/// the registry's creation hook runs, so an active `obj` gets its voices at once (an inactive one
/// when it first becomes active). If another registry is live, the new one removes `obj` as
/// the registry always does.
void AddSoundRegistry(platform::GameObject* obj, std::shared_ptr<platform::AudioMixerGroup> sfx);

}  // namespace game
