#pragma once
// PLACEHOLDER. The level run (load, intro, finish, loss, reset) is not built yet; this stand-in
// carries only its registration and the operation the spider calls when it dies in a level.
// The real component replaces this file.
#include "base/RunEvents.h"

namespace game {

class LevelSpawner : public LevelRunEvents {
 public:
  /// The scene's level run; registered on creation when empty or gone (a later one only
  /// registers, it never removes anything).

  /// Creation hook: registers as `instance` when that is empty or refers to a removed one.
  void Awake() override;
  /// Placeholder: the spider died in the running level. Does nothing yet (the real run ends
  /// the attempt).
  void GameOverLevel() override;
};

}  // namespace game
