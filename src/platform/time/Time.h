#pragma once
// Frame time of the current world. All values are seconds.
#include <cstdint>

namespace platform {

class Time {
 public:
  /// Scaled time of this frame (the fixed step inside fixed hooks).
  static float deltaTime();
  /// Real time of this frame, capped at 1/3 s.
  static float unscaledDeltaTime();
  /// Scaled time since start (as of this frame).
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static constexpr float fixedDeltaTime() { return 0.02f; }
  /// As last set; a change takes effect from the next frame.
  static float timeScale();
  /// Refuses negative values (logged).
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace platform
