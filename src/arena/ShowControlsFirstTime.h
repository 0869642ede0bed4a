#pragma once
// The first game's practice target: on the player's very first run, one still enemy waits at a
// spawn point to be enclosed; the first web kill clears the first-time flag for good.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class ShowControlsFirstTime : public platform::Component {
 public:
  /// Where the practice enemy is placed (its world position); without one, this object's own.
  platform::Ref<platform::GameObject> firstSpawnPoint;
  /// Template name of a following enemy (one with an EnemyFollowPlayer).
  std::string enemyPrefab;
  /// Where the practice enemy goes in the hierarchy (its world position stays the spawn point):
  /// the object holding the run's other enemies, so that whatever clears them clears it too.
  /// Empty: the scene's root.
  platform::Ref<platform::GameObject> enemyParent;
  /// Template name of a marker placed on the practice enemy as its child, so that it goes with
  /// it (empty: none).
  std::string markerPrefab;
  /// The practice enemy while it lives (empty when none was placed or it has gone).
  platform::Ref<platform::GameObject> practiceEnemy;

  /// First-frame hook: when the game-state record says isFirstTimePlaying, create enemyPrefab
  /// at the spawn point (no rotation), set its EnemyFollowPlayer speed to 0 so it waits in
  /// place, and put markerPrefab on it. Without a GameManager nothing is placed.
  void Start() override;
  /// The first web kill of a survival enemy: isFirstTimePlaying := false (saved with the
  /// record, so the practice enemy never comes again).
  void FirstEnemyKilled();
};

}  // namespace game
