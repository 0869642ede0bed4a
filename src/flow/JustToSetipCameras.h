#pragma once
// Points the play cameras at the spider when a play scene opens, and opens on the zoomed view.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class VirtualCamera;
}  // namespace platform

namespace game {

class JustToSetipCameras : public platform::Component {
 public:
  /// The zoomed camera that follows the spider.
  platform::Ref<platform::VirtualCamera> zoomedCam;
  /// The camera whose two-target group frames [0] the spider and [1] the trajectory circle
  /// (the host's cameras carry their group themselves). Empty: no group is set.
  platform::Ref<platform::VirtualCamera> targetGroup;
  /// World units kept around the two group targets.
  float targetGroupPadding = 0.5f;
  /// The wide camera.
  platform::Ref<platform::VirtualCamera> showLevelCam;
  /// The spider's object, found on creation by the tag "Spider".
  platform::Ref<platform::GameObject> player;

  /// Creation hook: player := the object tagged "Spider", then SetCameras().
  void Awake() override;
  /// zoomedCam follows the player; the group frames the player and the object tagged
  /// "TrajectoryCircle" (a missing one leaves the group following the player alone);
  /// showLevelCam's priority := zoomedCam's − 2, so play opens on the zoomed camera. Each step
  /// is skipped when what it needs is missing.
  void SetCameras();
};

}  // namespace game
