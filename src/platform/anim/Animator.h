#pragma once
// An animation state machine on an object: plays one state's clip at a time and moves between
// states when bool parameters (and optionally the clip's end) say so.
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/AnimatorController.h"

namespace platform {

class Animator : public AnimationDriver {
 public:
  /// The machine; shared and read-only. Assign before the object becomes active (or call
  /// Play afterwards): the default state is entered on enable.
  std::shared_ptr<const AnimatorController> controller;

  /// Enable hook: registers with the animation system and enters the default state at time 0.
  /// Parameter values survive disabling.
  void OnEnable() override;

  /// Switch to `stateName` at once, from its start (also when it is the current state). The
  /// pose is applied at the next animation step. Unknown names log one warning and do nothing.
  void Play(const std::string& stateName);
  /// Set a bool parameter (checked by transitions at the next animation step). Unknown names
  /// log one warning and do nothing.
  void SetBool(const std::string& name, bool value);
  /// Value of a bool parameter; unknown names log one warning and give false.
  bool GetBool(const std::string& name);

  /// Name of the current state ("" before any state was entered).
  const std::string& CurrentStateName() const { return stateName_; }
  /// The current state is entered and its clip is still running (a looping clip always is).
  bool IsPlaying() const;
  /// Seconds played in the current state (scaled by its speed).
  float StateTime() const { return time_; }
  /// Played time over the clip's duration (1 = one full play; grows past 1; 0 with no clip,
  /// 1 for a clip of zero length).
  float NormalizedTime() const;

  /// Step 9: advance the current state, take the first transition that can fire (entering its
  /// target at time 0), and apply the resulting pose. A state entered since the last step
  /// (enable, Play) starts at time 0 without advancing.
  void AdvanceAnimation(float deltaSeconds) override;

 private:
  const AnimatorState* CurrentState() const;
  bool Enter(const std::string& stateName);
  void SyncParameters();
  void Warn(const std::string& key, const std::string& message);

  std::string stateName_;
  float time_ = 0.0f;
  bool fresh_ = false;  // entered since the last step
  std::map<std::string, bool> parameters_;
  std::shared_ptr<const AnimatorController> parametersFor_;
};

}  // namespace platform
