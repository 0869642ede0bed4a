/*
 * Numbers drivers from one rising counter as they are constructed, and lists them with the world's
 * animation system between the enable and disable hooks.
 */
#include "platform/anim/AnimationDriver.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"

namespace platform {
namespace {
uint64_t gCreationCounter = 0;  // only the order matters
}  // namespace

AnimationDriver::AnimationDriver() : creationOrder_(++gCreationCounter) {}

void AnimationDriver::OnEnable() { world().animations().Register(this); }
void AnimationDriver::OnDisable() { world().animations().Unregister(this); }

}  // namespace platform
