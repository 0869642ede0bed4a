#pragma once
// The survival arena: a square of walls around the origin, the floor, and the camera set-up.
#include <string>

#include "platform/core/GameObject.h"

namespace platform {
class PhysicsWorld;
}

namespace game::arena_layout {

/// Half the side of the arena's square, to the walls' centre lines (world units).
inline constexpr float kHalfSize = 2.5f;
/// Wall thickness: the inner faces stand at kHalfSize - kWallThickness / 2.
inline constexpr float kWallThickness = 0.16f;
/// The fixed and wide cameras show the whole arena with room above and below for the HUD.
inline constexpr float kWideOrthographicSize = 5.2f;
/// The close view that will follow the spider.
inline constexpr float kZoomedOrthographicSize = 4.75f;

/// A wall segment from `a` to `b` (the centre line), of `tag` ("Wall", "Wall_Reflect",
/// "Wall_Bounce", ...), on the layer "Walls", drawn in that kind's colour and pattern.
platform::GameObject* BuildWall(platform::Transform* parent, const std::string& name, platform::Vec2 a,
                                platform::Vec2 b, const std::string& tag);
/// The floor, the four sides (some reflecting, some bouncing) and their corners. The sides never
/// move: their colliders are static.
platform::GameObject* BuildArena();
/// The pairs nothing in the game reads, never tested: enemy against enemy (on any layer) and
/// wall against wall.
void SetCollisionRules(platform::PhysicsWorld& physics);
struct CameraRig {
  platform::GameObject* rig;     // "CM_Cameras"
  platform::GameObject* zoomed;  // "Camera_Zoomed"
  platform::GameObject* wide;    // "Camera_UnZoomed"
};
/// The main camera, the fixed camera "Camera_Static" and the rig "CM_Cameras" holding the
/// virtual cameras "Camera_Zoomed" and "Camera_UnZoomed".
CameraRig BuildCameras();

}  // namespace game::arena_layout
