#pragma once
// "MenuScene": the game's first screen, the title and the control that starts a survival run.

namespace game {

/// The menu's scene builder (register it as "MenuScene"): the game manager object, a camera,
/// decorative web strands and a hanging spider, the title "SILKLOOP" with its subtitle, the big
/// "PlayButton" (fades the transition image in and loads "SurvivalScene" through the scene
/// loader after 1 s of real time), the transition image and the scene loader.
void BuildMenuScene();

}  // namespace game
