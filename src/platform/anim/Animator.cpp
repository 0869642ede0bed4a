/*
 * Runs a state machine by name: the current state is a string looked up in the controller when
 * needed, and its play time counts up without wrapping. Enable and Play enter a state, SetBool
 * changes the values that transitions test, and the next animation step advances time, takes at
 * most one transition and samples the clip.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Keys are shared across the world, so a second object with the same unknown name logs nothing
// more. Without an object the message goes straight to the log each time.
void Animator::Warn(const std::string& key, const std::string& message) {
  std::string where = gameObject() ? " (on \"" + gameObject()->name + "\")" : "";
  if (gameObject())
    world().animations().WarnOnce("animator:" + key, message + where);
  else
    Log::Warning(message);
}

void Animator::SyncParameters() {
  if (parametersFor_ == controller) return;
  std::map<std::string, bool> next;
  if (controller)
    for (auto& [name, initial] : controller->parameters) {
      auto kept = parameters_.find(name);
      // A value set under the previous controller carries over when the new one has a parameter of
      // that name; otherwise the starting value applies.
      next.emplace(name, kept != parameters_.end() ? kept->second : initial);
    }
  parameters_ = std::move(next);
  parametersFor_ = controller;
}

const AnimatorState* Animator::CurrentState() const {
  return controller && !stateName_.empty() ? controller->FindState(stateName_) : nullptr;
}

bool Animator::Enter(const std::string& stateName) {
  if (!controller || !controller->FindState(stateName)) {
    Warn("state:" + stateName, "Animator: no state named \"" + stateName + "\"");
    return false;
  }
  stateName_ = stateName;
  time_ = 0.0f;
  fresh_ = true;
  return true;
}

void Animator::OnEnable() {
  AnimationDriver::OnEnable();
  SyncParameters();
  // Cleared first, so a default state that cannot be found leaves no current state instead of
  // resuming the old one.
  stateName_.clear();
  if (!controller || controller->states.empty()) return;
  Enter(controller->defaultState.empty() ? controller->states.front().name : controller->defaultState);
}

void Animator::Play(const std::string& stateName) { Enter(stateName); }

void Animator::SetBool(const std::string& name, bool value) {
  SyncParameters();
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Warn("param:" + name, "Animator: no parameter named \"" + name + "\"");
    return;
  }
  it->second = value;
}

bool Animator::GetBool(const std::string& name) {
  SyncParameters();
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Warn("param:" + name, "Animator: no parameter named \"" + name + "\"");
    return false;
  }
  return it->second;
}

bool Animator::IsPlaying() const {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return false;
  return s->clip->loop || time_ < s->clip->Duration();
}

float Animator::NormalizedTime() const {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return 0.0f;
  float d = s->clip->Duration();
  return d > 0.0f ? time_ / d : 1.0f;
}

void Animator::AdvanceAnimation(float dt) {
  // Hooks run by the pose (activation) may replace the controller: keep this one alive.
  std::shared_ptr<const AnimatorController> keep = controller;
  SyncParameters();
  const AnimatorState* state = CurrentState();
  if (!state) return;
  if (!fresh_) {
    // A step of 0.02 s at speed 1.5 adds 0.03 s; a speed that is not finite holds the time still.
    float step = dt * (std::isfinite(state->speed) ? state->speed : 0.0f);
    if (std::isfinite(step)) time_ += step;
  }
  fresh_ = false;

  for (const AnimatorTransition& tr : keep->transitions) {
    bool anyState = tr.from.empty();
    // An any-state transition skips its own target, or it would restart that state on every step
    // while its conditions hold. A named source may still lead back to itself.
    if (anyState ? tr.to == stateName_ : tr.from != stateName_) continue;
    // The unwrapped time is compared, so a looping 2 s clip passes from 2 s onwards. A state
    // without a clip never passes.
    if (tr.hasExitTime && !(state->clip && time_ >= state->clip->Duration())) continue;
    bool holds = true;
    for (const AnimatorCondition& c : tr.conditions) {
      auto it = parameters_.find(c.parameter);
      if (it == parameters_.end()) {
        Warn("param:" + c.parameter, "Animator: a transition checks the unknown parameter \"" + c.parameter + "\"");
        holds = false;
        break;
      }
      if (it->second != c.value) {
        holds = false;
        break;
      }
    }
    if (!holds) continue;
    if (Enter(tr.to)) {
      fresh_ = false;  // this step shows the new state's start
      state = keep->FindState(stateName_);
    }
    // The search ends here even when the target state was unknown; later transitions wait for the
    // next step.
    break;
  }

  if (state && state->clip) {
    std::shared_ptr<const AnimationClip> clip = state->clip;
    clip->Sample(*gameObject(), clip->ClipTime(time_));
  }
}

}  // namespace platform
