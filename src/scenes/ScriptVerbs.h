#pragma once
namespace game {
/// The game's script verbs:
///  - `score N`: N is added to the score through GameManager.AddScore (the score achievement
///    and the spawners' thresholds follow) and the score label shows the new score;
///  - `spawn TEMPLATE X Y`: a copy of the registered template at world point (X, Y) in the
///    scene as it stands (templates are registered as their scenes are built).
/// Anything that cannot be done is logged as a warning with the script's FILE:LINE.
void RegisterScriptVerbs();
}  // namespace game
