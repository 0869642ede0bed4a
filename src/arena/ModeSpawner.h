#pragma once
// Switches the survival arena between its mode sets: the normal set by default, now and then a
// special mode drawn from the modes the run's score has reached, for a fixed span of game time.
#include <vector>

#include "arena/ModeData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace game {

class ModeSpawner : public platform::Component {
 public:
  /// The modes with their thresholds, the normal mode first (set on the scene).
  std::vector<ModeData> modeData;
  /// The mode now on.
  ModeData::Mode currentMode = ModeData::Mode::NormalMode;
  /// The pool. Its first entry is the normal mode and is never drawn. Grows only, one mode
  /// per cycle, and starts empty with the scene.
  std::vector<ModeData::Mode> availableModes;
  /// Seconds of real time before each mode (and between the end of one and the next).
  float spawnInterval = 0.0f;
  /// Seconds of game time a special mode stays on (stands still at time scale 0).
  float activeInterval = 0.0f;
  /// The mode sets, indexed by the mode's value: 0 normal, 1 dark, 2 bounce, 3 fire.
  std::vector<platform::Ref<platform::GameObject>> wallsToEnable;
  /// Modes change only while true.
  bool canSpawn = true;

  /// First-frame hook: starts SpawningCoroutine() (it ends with this component's object).
  void Start() override;

  /// For ever: wait spawnInterval real seconds (the wait goes on while the game is slowed,
  /// paused or over); unless canSpawn is off, CheckScore(); when the pool holds a special mode,
  /// SpawnRandomMode(), wait activeInterval seconds of game time, then back to the normal mode
  /// and its set.
  platform::Routine SpawningCoroutine();
  /// Adds at most one reached mode to the pool: the first entry of modeData, in order, whose
  /// minScore is at most the score and whose mode is not in the pool yet. Without a game
  /// manager the score counts as 0.
  void CheckScore();
  /// A mode drawn uniformly from the pool's entries 1 to count - 1 (never the first); the
  /// normal mode when the pool holds fewer than two entries.
  ModeData::Mode RndMode() const;
  /// Draws a mode with RndMode(), makes it currentMode and switches its set on.
  void SpawnRandomMode();
  /// Switches off every set in wallsToEnable that is on, then switches on the set at `index`
  /// (none when the index is out of range or the set is gone). Switching a set on again runs
  /// the enable hooks of what it holds.
  void EnableOneWallsMode(int index);
};

}  // namespace game
