#pragma once
// What the spider and the game manager tell the run that is playing, without knowing the run
// managers above them: the survival run manager and the level run implement these, the scene
// wires them in.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

/// The survival run as its callers below see it.
class SurvivalRunEvents : public platform::Component {
 public:
  /// The spider died.
  virtual void GameOver() = 0;
  /// A rewarded advert was watched to the end: the run goes on.
  virtual void ContinuePlaying() = 0;
  /// The continue offer was declined, skipped or failed: the run ends.
  virtual void ExitContinuePanel() = 0;
};

/// The level run as the spider sees it.
class LevelRunEvents : public platform::Component {
 public:
  /// The scene's level run (registered by it on creation).
  static platform::Ref<LevelRunEvents> instance;

  /// The spider died in the running level.
  virtual void GameOverLevel() = 0;
  /// A level enemy died (each reports once).
  virtual void ChangeEnemiesCount() = 0;
  /// A level is in play: the spider's death would count now.
  virtual bool AttemptRunning() const = 0;
};

}  // namespace game
