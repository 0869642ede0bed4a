#pragma once
// What the audio system asks of a sound back-end: voices (one per AudioSource) that play a clip
// from its start with a pitch, gain and loop flag. Implemented by OpenAlBackend (a real device)
// and NullAudioBackend (silence). Every call is made on the main thread; calls with an unknown
// voice id (0 included) are ignored.
#include <memory>
#include <string>

namespace platform {

class AudioClip;

/// What a voice sounds like now: the product of the source's and its mixer's settings.
struct VoiceParams {
  float pitch = 1.0f;  // playback rate factor, > 0
  float gain = 1.0f;   // linear, >= 0
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A new silent voice; its id is > 0, unique within this back-end.
  virtual int CreateVoice() = 0;
  /// Stop the voice and free what it holds.
  virtual void DestroyVoice(int voice) = 0;
  /// Play `clip` from its first sample, cutting off whatever the voice was playing.
  virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) = 0;
  virtual void Stop(int voice) = 0;
  /// Change the pitch, gain and loop flag, also while it plays (takes effect at once).
  virtual void SetParams(int voice, const VoiceParams& params) = 0;
  /// False for a back-end that plays into nothing.
  virtual bool audible() const = 0;
  /// For logs: which back-end and device.
  virtual std::string Describe() const = 0;
};

}  // namespace platform
