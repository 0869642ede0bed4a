#pragma once
// Effect and pick-up templates of the arena, drawn from shapes and particles.
namespace game::effects {

/// Registers "PSWebShoot" (silk sparks at every shot), "MarkOnWall" (a ring left where the
/// spider takes off), "PSPlayerDead" (the spider bursting) and "ComboTarget" (the cyan diamond
/// on the web's first segment, on the layer and tag "ComboTarget").
void RegisterTemplates();

}  // namespace game::effects
