#pragma once
// Voices on OpenAL Soft. The device and its context are process-wide (several worlds may exist,
// in tests for one): the first back-end opens the default device, later ones share it, and the
// last one to go closes it (which also finalises the file of OpenAL's "wave" driver). OpenAL
// reads ALSOFT_DRIVERS and ALSOFT_CONF itself when the device is first opened. The device may be
// opened ahead on a worker (OpenInBackground); every other call waits for that worker.
//
// Clips are uploaded once per clip into 16-bit mono buffers shared by every voice (the cache
// lives with the device); a buffer is freed once its clip is gone and no voice holds it.
//
// A voice that is restarted or stopped while it sounds does not cut off in one sample (a click,
// loud in slow motion): each voice has two sources. The sounding one is not stopped but set to
// gain zero, which OpenAL Soft's mixer ramps over its next update at the sound's own place
// (nothing here races the mixer thread), and the other one plays what comes next. A faded
// source is stopped once its ramp is long over, at the back-end's next call.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

class OpenAlBackend final : public AudioBackend {
 public:
  /// A back-end on the shared device, opening it if needed; nullptr when no device or context
  /// can be had. The first failure is logged once ("Audio: no audio device, running silent") and
  /// remembered for the rest of the process: later calls return nullptr without retrying.
  /// When an opening is under way (OpenInBackground), waits for it first; what it found is
  /// logged here, on the calling thread.
  static std::unique_ptr<OpenAlBackend> Open();
  /// Starts opening the shared device on a worker thread and returns at once, so that the first
  /// sound does not wait for the device (the app calls it at launch, before the window). Nothing
  /// when the device is open, has failed or is being opened. The worker logs nothing and touches
  /// nothing but the device state; every other call of this class waits for it first, and so
  /// does the process's exit (a quit during the opening neither hangs nor races it).
  static void OpenInBackground();
  /// An opening started by OpenInBackground has not been waited for yet (it may be done).
  static bool Opening();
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

 private:
  OpenAlBackend() = default;
  struct Voice {
    unsigned source = 0;                   // OpenAL source name; 0 when it could not be made
    std::shared_ptr<AudioClip> bound;      // keeps the attached buffer's clip (and buffer) alive
    VoiceParams params;                    // as last applied to `source`
    unsigned tail = 0;                     // the spare source: the cut-off sound fades out on it
    std::shared_ptr<AudioClip> tailBound;  // the clip attached to `tail`
    std::optional<std::chrono::steady_clock::time_point> fadeStarted;  // `tail` is fading since
  };
  /// Stop the spare sources whose fade is long over (a looping sound would go on silently).
  void StopFadedTails();
  /// When `v` sounds now, hand the fade of what it plays to its tail source (call with
  /// updates deferred, right before `v.source` is stopped).
  void FadeOut(Voice& v);
  std::map<int, Voice> voices_;
  int lastVoice_ = 0;
};

}  // namespace platform
