#pragma once
// The run summary: hoops collected and enemies killed in the run, as they were when the panel
// was created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Label;
}

namespace game {

class CollectablesPanelTextUpdate : public platform::Component {
 public:
  /// Entry 0 shows hoopsCollectedInOneRound, entry 1 killedEnemiesInOneRound; missing or
  /// empty entries are skipped.
  std::vector<platform::Ref<platform::Label>> text;

  /// First-frame hook: UpdateCounters().
  void Start() override;
  /// Writes both entries from the game-state record (nothing without a game manager).
  void UpdateCounters();
};

}  // namespace game
