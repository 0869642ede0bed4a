#pragma once
// The survival arena's laser: eight anchors on the inner faces of the walls, the laser object
// (warning line, beam with its glow and collider, two end sprites) and its spawner.
#include "platform/core/GameObject.h"

namespace game {
class LaserBeam;
class LaserSpawner;
}  // namespace game

namespace game::laser_setup {

// The laser's timing and look are in assets/survival/lasers.json.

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
