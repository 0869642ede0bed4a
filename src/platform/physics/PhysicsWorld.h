#pragma once
// Placeholder until this subsystem lands.
namespace platform {
class World;
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  void Step() {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace platform
