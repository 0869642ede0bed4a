#pragma once
// Placeholder until this subsystem lands.
namespace platform {
class World;
class TweenManager {
 public:
  explicit TweenManager(World& world) : world_(world) {}
  void Advance(bool late) {}
 private:
  [[maybe_unused]] World& world_;
};
}  // namespace platform
