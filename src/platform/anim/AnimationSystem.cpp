/*
 * Keeps a list of enabled animation machines sorted by creation order and advances them once per
 * frame, each with the delta of the clock it chose. The enable and disable hooks edit that list,
 * also in the middle of a pass.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

void AnimationSystem::Register(AnimationDriver* driver) {
  if (!driver) return;
  // With orders 2, 5 and 9 listed, order 7 goes in before 9; a driver already listed is found at
  // its own place and not added twice.
  auto at =
      std::lower_bound(drivers_.begin(), drivers_.end(), driver->creationOrder(),
                       [](const Ref<AnimationDriver>& d, uint64_t order) { return !d || d->creationOrder() < order; });
  if (at != drivers_.end() && at->get() == driver) return;
  drivers_.insert(at, Ref<AnimationDriver>(driver));
}

void AnimationSystem::Unregister(AnimationDriver* driver) {
  std::erase_if(drivers_, [driver](const Ref<AnimationDriver>& d) { return !d || d.get() == driver; });
}

void AnimationSystem::Advance() {
  std::erase_if(drivers_, [](const Ref<AnimationDriver>& d) { return !d; });
  const Clock& clock = world_.clock();
  // Poses may switch objects on or off, which changes the list: walk a copy.
  std::vector<Ref<AnimationDriver>> pass = drivers_;
  for (auto& ref : pass) {
    AnimationDriver* d = ref.get();
    // An earlier pose in this same pass may have disabled this machine or emptied its Ref.
    if (!d || !d->isActiveAndEnabled()) continue;
    if (d->updateMode == AnimationUpdateMode::UnscaledTime) {
      d->AdvanceAnimation(clock.unscaledDeltaTime);
    } else if (clock.frameTimeScale > 0.0f) {
      d->AdvanceAnimation(clock.deltaTime);
    }
  }
}

void AnimationSystem::WarnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) Log::Warning(message);
}

}  // namespace platform
