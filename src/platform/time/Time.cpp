/*
 * Reads the current world's clock afresh on each call, so nothing is cached here. Inside a fixed
 * step, deltaTime, unscaledDeltaTime and time switch to fixed-step values, while the other getters
 * read the same clock field either way.
 */
#include "platform/time/Time.h"

#include "platform/core/World.h"

namespace platform {

float Time::deltaTime() {
  const Clock& c = World::Current().clock();
  return c.inFixedStep ? Clock::kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
  const Clock& c = World::Current().clock();
  return c.inFixedStep ? Clock::kFixedDeltaTime : c.unscaledDeltaTime;
}
float Time::time() {
  const Clock& c = World::Current().clock();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime); }
float Time::timeScale() { return World::Current().clock().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
uint64_t Time::frameCount() { return World::Current().clock().frameCount; }
int Time::targetFrameRate() { return World::Current().clock().targetFrameRate; }
// Zero or a negative rate falls back to 60, so -5 stores 60.
void Time::SetTargetFrameRate(int fps) { World::Current().clock().targetFrameRate = fps > 0 ? fps : 60; }

}  // namespace platform
