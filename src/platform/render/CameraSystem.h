#pragma once
// Chooses the live virtual camera and drives the main camera (step 11).
#include <string>

namespace platform {

class World;

class CameraSystem {
 public:
  explicit CameraSystem(World& world) : world_(world) {}
  /// Step 11: choose the live virtual camera, advance blends (scaled time) and follow.
  void Advance() {}
  /// Name of the live virtual camera's object ("" when none).
  std::string LiveCameraName() const { return ""; }

 private:
  [[maybe_unused]] World& world_;
};

}  // namespace platform
