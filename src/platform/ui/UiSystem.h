#pragma once
// Placeholder until this subsystem lands.
namespace platform {
class World;
class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  void ProcessPointer() {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace platform
