/*
 * Runs on creation: looks up the tagged spider, then hands its transform to two play cameras and
 * ranks a third by priority. The lookup has to come before SetCameras, which reads the player
 * field.
 */
#include "flow/JustToSetipCameras.h"

#include "platform/core/GameObject.h"
#include "platform/render/VirtualCamera.h"

namespace game {

void JustToSetipCameras::Awake() {
  player = platform::GameObject::FindWithTag("Spider");
  SetCameras();
}

void JustToSetipCameras::SetCameras() {
  platform::GameObject* circle = platform::GameObject::FindWithTag("TrajectoryCircle");
  platform::Ref<platform::Transform> spider = player ? &player->transform() : nullptr;
  if (zoomedCam && spider) zoomedCam->follow = spider;
  if (targetGroup && spider) {
    platform::Ref<platform::Transform> second = circle ? &circle->transform() : nullptr;
    targetGroup->SetGroup(spider, second, targetGroupPadding);
  }
  // With zoomedCam at priority 10 this gives 8, so the zoomed view outranks the wide one.
  if (showLevelCam && zoomedCam) showLevelCam->SetPriority(zoomedCam->priority - 2);
}

}  // namespace game
