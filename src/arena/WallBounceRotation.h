#pragma once
// A bouncing wall piece that keeps turning towards the spider: its x axis points 30 degrees
// clockwise of the direction to the spider, so a shot at it glances off to one side.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class WallBounceRotation : public platform::Component {
 public:
  /// The spider's object, found on creation by the tag "Spider" (may be absent).
  platform::Ref<platform::GameObject> player;

  /// Creation hook: player := the object tagged "Spider".
  void Awake() override;
  /// Every frame: Rotation().
  void Update() override;
  /// If the spider exists: world rotation := atan2(d.y, d.x) in degrees - 30, with d = spider's
  /// position - this piece's position. Without a spider the piece stays as it is.
  void Rotation();
};

}  // namespace game
