#pragma once
// Pieces of the spider's set-up that the survival and the level scene share: the camera rig's
// shake, the legs, the web, the aim guide and the slow-motion overlay.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "spider/PlayerManager.h"

namespace game::spider_rig {

/// The camera rig's state "CMCameras_Shake": a quick decaying jolt of the rig object.
void AddCameraShake(platform::GameObject* rig);
/// Eight legs (Enemy_Tantacle chains) under "Legs" that trail behind the body.
void AddLegs(platform::Transform* spider);
/// Registers the look templates and puts a PlayerManager on `spider` dressing `graph` (the
/// drawing parent). Call it right after building the graph, before the legs (its first-frame
/// hook must run before the legs' own, which keep the width it gives them); the legs, light
/// and tip are wired by WireLooks once they exist.
game::PlayerManager* AddPlayerManager(platform::GameObject* spider, platform::GameObject* graph);
/// Gives `manager` the spider's leg lines, its point light, the web tip's spark and trail, and
/// `sparkles` (effects that also take the tip colour).
void WireLooks(game::PlayerManager* manager, platform::GameObject* spider, platform::GameObject* pointLight,
               platform::GameObject* web, const std::vector<platform::ParticleSystem*>& sparkles = {});
/// "Web" at the origin (its points are arena points): tag and layer "Web", the tip's spark (switched
/// off when `tipShown` is false, for a scene that starts with no web), the line, the edge collider,
/// the enclosure's polygon trigger and its fill.
platform::GameObject* BuildWeb(bool tipShown);
/// "TrajectoryLine" with its arrow and the circle tagged "TrajectoryCircle".
platform::GameObject* BuildAimGuide(platform::GameObject* spider);
/// "SlowMotionOverlay" on the HUD, with its machine (bool "ShouldFadeIn").
platform::GameObject* BuildSlowMotionOverlay(platform::GameObject* hud);

}  // namespace game::spider_rig
