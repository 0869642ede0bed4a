#pragma once
// Voices on OpenAL Soft. The device and its context are process-wide (several worlds may exist,
// in tests for one): the first back-end opens the default device, later ones share it, and the
// last one to go closes it (which also finalises the file of OpenAL's "wave" driver). OpenAL
// reads ALSOFT_DRIVERS and ALSOFT_CONF itself when the device is first opened.
//
// Clips are uploaded once per clip into 16-bit mono buffers shared by every voice (the cache
// lives with the device); a buffer is freed once its clip is gone and no voice holds it.
//
// A voice that is restarted or stopped while it sounds does not cut off in one sample (a click,
// loud in slow motion): the next kRestartFadeSeconds of what it was playing go to a second
// source of the voice as a short buffer faded linearly to silence, started in the same device
// update as the restart (OpenAL Soft's deferred updates), so the old sound ends in a ramp while
// the new one begins. Should the device mix between the calls (a loaded machine), the old sound
// and its fade overlap for one update: a little louder for a moment, never a cut.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

class OpenAlBackend final : public AudioBackend {
 public:
  /// A back-end on the shared device, opening it if needed; nullptr when no device or context
  /// can be had. The first failure is logged once ("Audio: no audio device, running silent") and
  /// remembered for the rest of the process: later calls return nullptr without retrying.
  static std::unique_ptr<OpenAlBackend> Open();
  ~OpenAlBackend() override;

  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
  void Stop(int voice) override;
  void SetParams(int voice, const VoiceParams& params) override;
  bool audible() const override { return true; }
  std::string Describe() const override;

  /// Whether the shared device is open now.
  static bool DeviceOpen();
  /// How many back-ends share the device now.
  static int DeviceUsers();
  /// Clip buffers held on the device now.
  static size_t CachedBufferCount();
  /// How long a cut-off sound takes to fade out (seconds of the output).
  static constexpr float kRestartFadeSeconds = 0.008f;

 private:
  OpenAlBackend() = default;
  struct Voice {
    unsigned source = 0;               // OpenAL source name; 0 when it could not be made
    std::shared_ptr<AudioClip> bound;  // keeps the attached buffer's clip (and buffer) alive
    VoiceParams params;                // as last applied to `source`
    unsigned tail = 0;                 // the source that plays the fade of a cut-off sound
    unsigned tailBuffer = 0;           // its buffer, refilled at every cut
  };
  /// When `v` sounds now, hand the fade of what it plays to its tail source (call with
  /// updates deferred, right before `v.source` is stopped).
  void FadeOut(Voice& v);
  std::map<int, Voice> voices_;
  int lastVoice_ = 0;
};

}  // namespace platform
