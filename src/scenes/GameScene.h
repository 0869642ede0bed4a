#pragma once
// "GameScene": level mode. The level selector (one panel per level, drawn from the level's own
// data, with its stars) over the play area where the chosen level is built, zoomed in, played
// and zoomed out again; the moves label, the reset and pause controls, a way back to the menu.
// "LevelSelecterScene" names the same scene: it opens on the selector.
namespace game {

void BuildGameScene();

}  // namespace game
