#pragma once
// The shape of an animation state machine: states, bool parameters and transitions. One
// controller may be shared by many Animators (each keeps its own parameter values and state).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

struct AnimatorState {
  std::string name;
  /// May be null: the state then drives nothing.
  std::shared_ptr<const AnimationClip> clip;
  /// Playback rate (1 = the clip's own speed; negative plays backwards).
  float speed = 1.0f;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // the transition needs the parameter to hold this value
};

struct AnimatorTransition {
  /// Source state name; "" = any state (never to the state it is already in).
  std::string from;
  std::string to;
  /// All must hold. An empty list always holds (then usually with hasExitTime).
  std::vector<AnimatorCondition> conditions;
  /// Fire only once the current state's clip has played to its end (for a looping clip:
  /// its first full cycle).
  bool hasExitTime = false;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  /// Bool parameters with their starting values.
  std::vector<std::pair<std::string, bool>> parameters;
  /// Checked in this order; the first that can fire does.
  std::vector<AnimatorTransition> transitions;
  /// Entered on enable; "" = the first state.
  std::string defaultState;

  AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f) {
    states.push_back({name, std::move(clip), speed});
    return *this;
  }
  AnimatorController& AddBool(const std::string& name, bool initial = false) {
    parameters.emplace_back(name, initial);
    return *this;
  }
  AnimatorController& AddTransition(const std::string& from, const std::string& to,
                                    std::vector<AnimatorCondition> conditions, bool hasExitTime = false) {
    transitions.push_back({from, to, std::move(conditions), hasExitTime});
    return *this;
  }
  const AnimatorState* FindState(const std::string& name) const {
    for (auto& s : states)
      if (s.name == name) return &s;
    return nullptr;
  }
};

}  // namespace platform
