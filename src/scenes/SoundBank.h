#pragma once
// The game's sounds. Every clip is synthesised in code (no sound files) the first time it is
// played, and shared by every registry of the process: clips are immutable.
//
//   "EnemyDead"          a pop: a falling sine blip with a short noise tick
//   "PlayerDead"         a low thud: a sine dropping from 150 to 42 Hz over a dull knock
//   "PlayerMoving"       a whoosh: filtered noise that swells and brightens, then fades
//   "HoopCollected"      a chime: two bell strokes, E6 then B6
//   "ComboCollected"     a ding: one clean bell tone at A5 (880 Hz), so that the rising pitch of
//                        the combo reads as a clear climbing note
//   "SliceHoopCollected" a shimmer: a quick C-major arpeggio of slightly detuned sine pairs
//   "Sharp"              a bright click: a few milliseconds of high triangle and noise
//   "Bloop"              a bubble: a sine rising from 260 to 820 Hz
//   "Unlocked"           a two-note fanfare: G5 then a held C6, in soft triangles
//   "Error"              a low buzz: two short filtered square pulses near G2
//
// Every clip is normalised to a peak of kPeak and lasts under 0.8 s.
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
  /// Peak of every clip (full scale is 1): well under full scale, so several voices can sound
  /// together without clipping.
  static constexpr float kPeak = 0.45f;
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
