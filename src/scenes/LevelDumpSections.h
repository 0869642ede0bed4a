#pragma once
// Dump sections of level mode: "levelRun", "levelEnemies", "levelSelector" (null outside it).
namespace game {

void RegisterLevelDumpSections();

}  // namespace game
