#pragma once
// The survival arena's laser: eight anchors on the inner faces of the walls, the laser object
// (warning line, beam with its glow and collider, two end sprites) and its spawner.
#include "platform/core/GameObject.h"

namespace game {
class LaserBeam;
class LaserSpawner;
}  // namespace game

namespace game::laser_setup {

/// Scene values of the survival laser.
inline constexpr int kMinScore = 20;
inline constexpr float kSpawnTime = 9.0f;       // seconds between cycles
inline constexpr float kShortestOnTime = 2.6f;  // seconds a laser stays on, at least...
inline constexpr float kLongestOnTime = 3.6f;   // ...and at most
inline constexpr float kWarningTime = 1.2f;     // seconds the warning shows
inline constexpr float kGrowTime = 0.25f;       // seconds the beam takes to cross
inline constexpr float kWarningWidth = 0.04f;   // world units: thin next to the beam, clear on the floor
inline constexpr float kBeamWidth = 0.07f;      // world units
/// Anchors stand this far from the arena's centre line along each face (two per side).
inline constexpr float kAnchorSpread = 1.3f;

struct LaserRig {
  platform::GameObject* root;   // "Lasers"
  platform::GameObject* laser;  // "Laser": switched off until a cycle starts
  LaserBeam* beam;
  LaserSpawner* spawner;
};

/// Builds the anchors, the laser (switched off) and the spawner under `parent` (a root when
/// null). The beam's collider sits on the child "Beam", tagged "Wall_Enemy" (deadly like an
/// enemy wall, but not an enemy: enclosures and power-ups leave it alone), on the default layer
/// so that shots fly through it.
LaserRig BuildLasers(platform::Transform* parent = nullptr);

}  // namespace game::laser_setup
