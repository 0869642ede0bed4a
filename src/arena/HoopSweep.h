#pragma once
// Keeps a quick flight from slipping through a hoop between two collision steps. The spider
// crosses the arena in a fraction of a second (fastest just after take-off), so it can be
// outside the hoop's trigger at one step and past it at the next; this companion of
// HoopRotation checks the path between the spider's positions at two fixed steps and collects
// the hoop when that path crossed it while neither end touched it (when an end touches, the
// contact itself collects, so a hoop is never collected twice for one pass).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class CircleCollider2D;
}

namespace game {

class HoopRotation;

class HoopSweep : public platform::Component {
 public:
  /// The hoop collected by a swept pass (on the same object).
  platform::Ref<HoopRotation> hoop;
  /// The hoop's trigger circle.
  platform::Ref<platform::CircleCollider2D> trigger;

  /// Fixed hook, before the step's contacts: tests the spider's path since the last fixed
  /// step against the trigger grown by the spider's own radius. Only while the trigger and the
  /// spider's collider are both on; a switched-off one forgets the last position.
  void FixedUpdate() override;

 private:
  bool hasLast_ = false;
  platform::Vec2 last_;
};

}  // namespace game
