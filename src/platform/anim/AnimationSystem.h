#pragma once
// Placeholder until this subsystem lands.
namespace platform {
class World;
class AnimationSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  void Advance() {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace platform
