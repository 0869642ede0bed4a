#pragma once
// PLACEHOLDER. The survival run's manager (start, pause, death, continue, leave) is not built
// yet; this stand-in carries only the operation the spider calls when it dies in a survival
// run, so that the spider can hold a reference to it and the scene can wire it. The real
// component replaces this file.
#include "platform/core/Component.h"

namespace game {

class SurvivalLevelManager : public platform::Component {
 public:
  /// Placeholder: the spider died in survival. Does nothing yet (the real run ends slow
  /// motion, clears the web, hides the play objects and offers the continue).
  void GameOver();
  /// Placeholder: a finished rewarded advert continues the run.
  void ContinuePlaying();
  /// Placeholder: the continue offer was declined, or the rewarded advert skipped or failed.
  void ExitContinuePanel();
};

}  // namespace game
