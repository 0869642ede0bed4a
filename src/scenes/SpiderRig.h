#pragma once
// Pieces of the spider's set-up that the survival and the level scene share: the camera rig's
// shake, the legs, the web, the aim guide and the slow-motion overlay.
#include "platform/core/GameObject.h"

namespace game::spider_rig {

/// The camera rig's state "CMCameras_Shake": a quick decaying jolt of the rig object.
void AddCameraShake(platform::GameObject* rig);
/// Eight legs (Enemy_Tantacle chains) under "Legs" that trail behind the body.
void AddLegs(platform::Transform* spider);
/// "Web" at the origin (its points are arena points): tag and layer "Web", the tip's spark (switched
/// off when `tipShown` is false, for a scene that starts with no web), the line, the edge collider,
/// the enclosure's polygon trigger and its fill.
platform::GameObject* BuildWeb(bool tipShown);
/// "TrajectoryLine" with its arrow and the circle tagged "TrajectoryCircle".
platform::GameObject* BuildAimGuide(platform::GameObject* spider);
/// "SlowMotionOverlay" on the HUD, with its machine (bool "ShouldFadeIn").
platform::GameObject* BuildSlowMotionOverlay(platform::GameObject* hud);

}  // namespace game::spider_rig
