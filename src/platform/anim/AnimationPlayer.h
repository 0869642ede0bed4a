#pragma once
// Plays an object's one default clip (no states, no parameters).
#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationDriver.h"

namespace platform {

class AnimationPlayer : public AnimationDriver {
 public:
  /// The default clip (shared, read-only). May be null: nothing plays.
  std::shared_ptr<const AnimationClip> clip;
  /// Start the clip from its beginning whenever the component becomes enabled and active.
  bool playAutomatically = true;

  /// Enable hook: registers with the animation system; plays if `playAutomatically`.
  void OnEnable() override;

  /// Play the clip from its start (restarts a running one). The pose is applied at the next
  /// animation step.
  void Play();
  /// Stop where it is (the pose stays) and rewind: the next Play starts from the beginning.
  void Stop();
  /// Running: a looping clip until stopped, a non-looping one until its end has been applied.
  bool isPlaying() const { return playing_; }
  /// Seconds played since the last Play.
  float time() const { return time_; }

  /// Step 9: advance the clip and apply it; a state started since the last step shows time 0.
  void AdvanceAnimation(float deltaSeconds) override;

 private:
  bool playing_ = false;
  bool fresh_ = false;
  float time_ = 0.0f;
};

}  // namespace platform
