#pragma once
// One saved root's bytes through the game's real start-up: they become the root's file in a
// private save folder, the menu scene is built on a local world (its game manager object loads
// the six roots), a few frames run, the survival scene is loaded with the same manager object,
// the loaded values are played with (hoops, kills, a death, the achievements screen and reward),
// the state dump is built, and the application is sent to the background so that every root is
// written again. The loaded indexes must lie in the catalogues and every written file must read
// back to the same value; a breach aborts, as a sanitizer finding does.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsave {

/// Sets up the process once: quiet audio drivers, warnings collected but not printed, the scenes
/// registered, a private save folder below TMPDIR (removed at exit) made the game's save folder.
void Init();
/// Runs one input as root `root`'s file (one of SavingData::kRoots).
void RunOne(const std::string& root, const uint8_t* data, size_t size);

}  // namespace fuzzsave
