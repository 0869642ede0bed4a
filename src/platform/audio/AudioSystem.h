#pragma once
// The world's audio back-end holder. Nothing is opened until the first voice is needed (the first
// AudioSource::Play): then OpenAL's default device is opened (shared by every world of the
// process, see OpenAlBackend; a window run has it opening on a worker since launch, and this
// waits for that), or, when there is none, the world runs silent on a null back-end
// after one warning ("Audio: no audio device, running silent"). Either way every AudioSource
// call works the same. OpenAL honours ALSOFT_DRIVERS (null, wave, …) and ALSOFT_CONF from the
// environment; the app sets ALSOFT_DRIVERS=null for headless runs unless it is already set.
//
// The frame loop never calls in here: voices change only when sources are played, stopped or
// changed, and when a mixer parameter changes.
#include <memory>
#include <string>

namespace platform {

class World;
class AudioBackend;

class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  /// Frees the back-end (the last one on the shared device closes it). The world removes its
  /// objects, and so every voice, before this runs.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The back-end, opened now if it is not yet.
  AudioBackend& Backend();
  /// Whether the back-end has been opened (by a first Play or by Backend()).
  bool opened() const { return backend_ != nullptr; }
  /// Opened, and on a real device (false when silent or not opened yet).
  bool audible() const;
  /// Use this back-end instead of opening one (tests record what voices are asked to do). Only
  /// before any voice exists; later it logs an error and changes nothing.
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  /// Used by AudioSource: a new voice on the back-end, and freeing it.
  int MakeVoice();
  void FreeVoice(int voice);
  /// Voices alive now.
  int voiceCount() const { return voices_; }

  /// The player's master volume, linear in [0, 1] (clamped; non-finite refused with a warning):
  /// multiplies every voice's volume (music and sounds), at once, also while they play.
  void SetMasterGain(float gain);
  float masterGain() const { return masterGain_; }

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  int voices_ = 0;
  float masterGain_ = 1.0f;
};

}  // namespace platform
