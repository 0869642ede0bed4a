#pragma once
// Wall pieces that move by themselves, and where they stand in the survival arena: saw blades
// sliding along the walls, deadly bars spinning in the open, and bouncing pads that keep
// turning towards the spider. Each set is a root object the caller places (for example under
// one of the survival mode sets) so that it comes and goes with that set.
#include <string>

#include "platform/core/GameObject.h"

namespace game::moving_walls {

/// Blade radius (world units): the saw's teeth tips.
inline constexpr float kBladeRadius = 0.2f;

/// A saw blade tagged "Wall_Enemy" on the layer "Walls" at `localPosition`, sliding along its
/// parent's local y (`vertical`) or x axis, towards + when `left`. Blades should sit under an
/// unrotated parent: their slide axis is the parent's axis.
platform::GameObject* BuildBlade(platform::Transform* parent, const std::string& name, platform::Vec2 localPosition,
                                 bool vertical, bool left);
/// A deadly bar of `length` tagged "Wall_Enemy" on the layer "Walls", spinning about its centre
/// at `rotationSpeed` degrees per second.
platform::GameObject* BuildSpinningWall(platform::Transform* parent, const std::string& name, platform::Vec2 position,
                                        float length, float rotationSpeed, bool clockwise);
/// A bouncing pad of `length` tagged "Wall_Bounce" on the layer "Walls" that turns towards
/// the spider every frame.
platform::GameObject* BuildTurningWall(platform::Transform* parent, const std::string& name, platform::Vec2 position,
                                       float length);

/// "Blades": the normal set's blades from assets/survival/modes.json, half sunk into the top
/// and bottom inner faces (at +-2.42) on plain stretches of wall, sliding along them, so that
/// every side keeps safe landing room and no blade sits on a reflecting or bouncing piece.
platform::GameObject* BuildSurvivalBlades(platform::Transform* parent = nullptr);
/// "SpinningWalls": two bars 0.9 long at (-1.3, 1.3) and (1.3, -1.3), turning opposite ways at
/// 60 degrees per second, clear of the centre where the spider arrives.
platform::GameObject* BuildSurvivalSpinningWalls(platform::Transform* parent = nullptr);
/// "TurningWalls": two bouncing pads 0.7 long at (1.3, 1.3) and (-1.3, -1.3), the other
/// diagonal, so that they never meet the spinning bars.
platform::GameObject* BuildSurvivalTurningWalls(platform::Transform* parent = nullptr);

}  // namespace game::moving_walls
