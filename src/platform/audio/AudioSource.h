#pragma once
// One voice: plays one clip at a time through an optional mixer group. Playing again restarts
// the voice from the clip's start (a voice never overlaps itself).
//
// Timing: whether a voice is playing is kept here from the world's unscaled (real) clock, not
// read back from the device, so it is the same with or without a sound card and repeats exactly
// in headless runs: a voice started at real time t0 with effective pitch p has played
// (t - t0) × p seconds of its clip (pitch changes count from the moment they are made); a
// non-looping voice stops playing once that reaches the clip's length. The time scale does not
// touch audio (slow motion lowers the mixer's "Pitch" instead).
#include <memory>

#include "platform/core/Component.h"

namespace platform {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;
struct VoiceParams;

class AudioSource : public Component {
 public:
  static constexpr float kMaxPitch = 3.0f;

  AudioSource() = default;
  /// Frees the voice (stopping it) and leaves its group.
  ~AudioSource() override;

  /// The clip the next Play plays (changing it does not touch a voice already playing).
  std::shared_ptr<AudioClip> clip;
  /// Play whenever the component becomes enabled on an active object (creation included).
  bool playOnAwake = true;

  /// Volume, linear in [0, 1] (clamped); applies at once, also while playing. Non-finite values
  /// are refused with a warning.
  float volume() const { return volume_; }
  void SetVolume(float value);
  /// Pitch (playback rate) in [0, 3] (clamped); applies at once, also while playing.
  float pitch() const { return pitch_; }
  void SetPitch(float value);
  /// Start over at the end of the clip; applies at once, also while playing.
  bool loop() const { return loop_; }
  void SetLoop(bool value);
  /// The mixer group this voice goes through (nullptr: straight out, factors 1).
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  /// What the voice plays at: pitch × the mixer's "Pitch", volume × the mixer's "Volume" × the
  /// world's master gain (AudioSystem::SetMasterGain).
  float effectivePitch() const;
  float effectiveVolume() const;

  /// Restart the voice at the start of `clip`. Nothing plays (and the voice stops) when there is
  /// no clip or it is empty; a disabled source or one on an inactive object does not play and
  /// logs a warning. Opens the audio back-end on first use.
  void Play();
  /// Stop the voice (harmless when it is not playing).
  void Stop();
  /// Playing now (see the timing rule above).
  bool isPlaying() const;
  /// Seconds into the clip the voice has reached (0 when stopped).
  float time() const;

  /// Plays when `playOnAwake` is set.
  void OnEnable() override;
  /// A disabled source stops.
  void OnDisable() override;

 private:
  friend class AudioMixerGroup;
  friend class AudioSystem;
  /// Bring the voice up to date with this source's and its mixer's settings.
  void RefreshVoice();
  /// Move the play-head to now at the pitch used so far; a finished one-shot stops.
  void Advance();
  double Now() const;
  double PlayheadNow() const;
  VoiceParams Params() const;

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  std::shared_ptr<AudioMixerGroup> group_;

  AudioSystem* system_ = nullptr;  // set with the voice; outlives every source of its world
  int voice_ = 0;
  bool playing_ = false;
  double playhead_ = 0.0;    // clip seconds reached at lastClock_
  double lastClock_ = 0.0;   // unscaled world seconds
  double modelPitch_ = 1.0;  // effective pitch since lastClock_
  double clipLength_ = 0.0;  // of the clip being played
};

}  // namespace platform
