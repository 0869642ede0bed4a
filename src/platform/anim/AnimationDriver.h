#pragma once
// Common base of the components the animation system advances (Animator, AnimationPlayer).
#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

/// Which clock drives a machine.
enum class AnimationUpdateMode {
  Normal,        // scaled time: frozen while the time scale is 0
  UnscaledTime,  // real time: runs at any time scale
};

class AnimationDriver : public Component {
 public:
  AnimationDriver();

  AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

  /// Step 9, once a frame while enabled and active: advance by `deltaSeconds` (scaled or real
  /// time per `updateMode`, already chosen by the system) and apply the pose.
  virtual void AdvanceAnimation(float deltaSeconds) = 0;

  /// Registers with the world's animation system while enabled and active. Subclasses that
  /// override these must call them.
  void OnEnable() override;
  void OnDisable() override;

  /// Creation order (the order the system advances machines in).
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
};

}  // namespace platform
