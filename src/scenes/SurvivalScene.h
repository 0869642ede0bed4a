#pragma once
namespace game {
/// Builds "SurvivalScene": the arena, the spider and its web, the aim guide, the cameras and
/// the HUD.
void BuildSurvivalScene();
}  // namespace game
