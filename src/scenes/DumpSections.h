#pragma once
namespace game {
/// Adds the game's sections to the state dump, in this order: the records (game state,
/// achievements, skins, chromas, stars), the spider and the web, the arena, then "sounds" (each
/// play of a registered sound this frame: name, pitch, volume).
void RegisterDumpSections();
}  // namespace game
