#pragma once
// Placeholder until this subsystem lands.
namespace platform {
class World;
class AudioSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace platform
