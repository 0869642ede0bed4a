#pragma once
// Advances animation state machines and clip players (step 9 of the frame).
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class World;
class AnimationDriver;

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}

  /// Step 9: advance every enabled machine on an active object, in creation order. Scaled
  /// machines get this frame's deltaTime and are skipped entirely while the frame's time scale
  /// is 0 (no time, no transitions, no pose); unscaled ones get unscaledDeltaTime. Machines
  /// enabled during the pass wait for the next frame; one disabled during it is skipped.
  void Advance();

  /// Used by AnimationDriver's enable and disable hooks.
  void Register(AnimationDriver* driver);
  void Unregister(AnimationDriver* driver);

  /// Log `message` as a warning the first time `key` is seen in this world.
  void WarnOnce(const std::string& key, const std::string& message);

 private:
  World& world_;
  std::vector<Ref<AnimationDriver>> drivers_;  // creation order
  std::set<std::string> warned_;
};

}  // namespace platform
