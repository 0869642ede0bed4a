/*
 * Playback is modelled as a base play-head plus real time elapsed times the pitch in force, and
 * the back-end voice is told to follow. A change of pitch, loop, volume or group first settles the
 * elapsed stretch through Advance, then RefreshVoice records the new pitch and sends the combined
 * parameters. Play creates the voice on first need, and it is kept across Stop until destruction.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

AudioSource::~AudioSource() {
  if (group_) group_->Unroute(this);
  if (voice_ && system_) system_->FreeVoice(voice_);
}

void AudioSource::SetVolume(float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Audio: volume " + std::to_string(value) + " refused on \"" + gameObject()->name + "\"");
    return;
  }
  volume_ = std::clamp(value, 0.0f, 1.0f);
  RefreshVoice();
}

void AudioSource::SetPitch(float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Audio: pitch " + std::to_string(value) + " refused on \"" + gameObject()->name + "\"");
    return;
  }
  pitch_ = std::clamp(value, 0.0f, kMaxPitch);
  RefreshVoice();
}

void AudioSource::SetLoop(bool value) {
  if (loop_ == value) return;
  // Settles under the old loop flag, so a one-shot already past its end is marked stopped instead
  // of being revived by looping.
  Advance();
  // A voice leaving its loop plays on to the end of the current pass.
  if (!value && clipLength_ > 0.0) playhead_ = std::fmod(playhead_, clipLength_);
  loop_ = value;
  RefreshVoice();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  if (group == group_) return;
  Advance();
  // The old group is left while group_ still points to it.
  if (group_) group_->Unroute(this);
  group_ = std::move(group);
  if (group_) group_->Route(this);
  RefreshVoice();
}

float AudioSource::effectivePitch() const { return pitch_ * (group_ ? group_->pitchFactor() : 1.0f); }
float AudioSource::effectiveVolume() const {
  return volume_ * (group_ ? group_->volumeFactor() : 1.0f) * world().audio().masterGain();
}

VoiceParams AudioSource::Params() const { return VoiceParams{effectivePitch(), effectiveVolume(), loop_}; }

double AudioSource::Now() const { return gameObject()->world().clock().unscaledTime; }

double AudioSource::PlayheadNow() const {
  if (!playing_) return 0.0;
  // Not wrapped for loops; time() does that. From 1.0, half a second at pitch 2 gives 2.0.
  return playhead_ + std::max(0.0, Now() - lastClock_) * modelPitch_;
}

void AudioSource::Advance() {
  if (!playing_) return;
  playhead_ = PlayheadNow();
  lastClock_ = Now();
  if (!loop_ && playhead_ >= clipLength_) playing_ = false;
}

void AudioSource::RefreshVoice() {
  // Must come before modelPitch_ changes, or time already played would be counted at the new
  // pitch: 2 s at pitch 1 then a switch to 0.5 must leave 2.0, not 1.0.
  Advance();
  modelPitch_ = effectivePitch();
  if (voice_ && system_) system_->Backend().SetParams(voice_, Params());
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play the disabled audio source on \"" + gameObject()->name + "\"");
    return;
  }
  if (!clip || clip->sampleCount() == 0) {
    Stop();
    return;
  }
  if (!voice_) {
    system_ = &world().audio();
    voice_ = system_->MakeVoice();
  }
  playing_ = true;
  playhead_ = 0.0;
  lastClock_ = Now();
  modelPitch_ = effectivePitch();
  // Copied so that assigning another clip later does not move the end of this playback.
  clipLength_ = clip->length();
  system_->Backend().Play(voice_, clip, Params());
}

void AudioSource::Stop() {
  playing_ = false;
  playhead_ = 0.0;
  if (voice_ && system_) system_->Backend().Stop(voice_);
}

// Also compares the live position, because playing_ stays true after a one-shot ends until the
// next Advance.
bool AudioSource::isPlaying() const { return playing_ && (loop_ || PlayheadNow() < clipLength_); }

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  const double t = PlayheadNow();
  return static_cast<float>(loop_ && clipLength_ > 0.0 ? std::fmod(t, clipLength_) : t);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
