#pragma once
// Placeholder until this subsystem lands.
namespace platform {
class World;
class CameraSystem {
 public:
  explicit CameraSystem(World& world) : world_(world) {}
  void Advance() {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace platform
