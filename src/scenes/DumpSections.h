#pragma once
namespace game {
/// Adds the game's sections to the state dump: the records, the spider and the web.
void RegisterDumpSections();
}  // namespace game
