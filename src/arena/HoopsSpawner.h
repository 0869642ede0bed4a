#pragma once
// Switches further hoops on as the score passes thresholds that triple each time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class HoopsSpawner : public platform::Component {
 public:
  /// The hoops in the order they join; the first is on from the start, the others off.
  std::vector<platform::Ref<platform::GameObject>> hoops;
  /// Score at which the next hoop joins.
  int scoreToSpawnHoop = 100;
  /// Index of the last hoop switched on.
  int hoopIndex = 0;

  /// First-frame hook: "CheckScore" at once, then every 2 s of scaled time.
  void Start() override;
  /// Below scoreToSpawnHoop nothing; otherwise the threshold triples, hoopIndex += 1 and the
  /// hoop at that index (if there is one) is switched on.
  void CheckScore();
  /// Switch on the hoop at `index` (nothing when out of range or gone).
  void ActivateHoop(int index);
};

}  // namespace game
