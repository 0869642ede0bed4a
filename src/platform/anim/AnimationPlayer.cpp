/*
 * Moves a clip's play time forward once per animation step and samples the clip there; Play and
 * Stop only set state that the next step reads.
 */
#include "platform/anim/AnimationPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

void AnimationPlayer::OnEnable() {
  AnimationDriver::OnEnable();
  if (playAutomatically) Play();
}

void AnimationPlayer::Play() {
  playing_ = clip != nullptr;
  fresh_ = true;
  time_ = 0.0f;
}

void AnimationPlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

void AnimationPlayer::AdvanceAnimation(float dt) {
  if (!playing_ || !clip) {
    playing_ = false;
    return;
  }
  if (!fresh_ && std::isfinite(dt)) time_ += dt;
  fresh_ = false;
  // Captured before sampling: the pose may switch this object off.
  std::shared_ptr<const AnimationClip> playingClip = clip;
  // Cleared before Sample, so a Play called by a hook that the pose runs is not undone afterwards.
  if (!playingClip->loop && time_ >= playingClip->Duration()) playing_ = false;
  playingClip->Sample(*gameObject(), playingClip->ClipTime(time_));
}

}  // namespace platform
