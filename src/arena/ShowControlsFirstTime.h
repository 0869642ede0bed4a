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

class EnemySpawner;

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
  /// When set, the practice enemy's object takes this tag instead of its template's, so that a
  /// first shot flown through it does not kill the spider (the web still kills it).
  std::string practiceTag;
  /// The practice enemy while it lives (empty when none was placed or it has gone).
  platform::Ref<platform::GameObject> practiceEnemy;
  /// When set, the spawner holds its waves while the practice enemy lives (its holdWhileAlive),
  /// so that nothing hostile arrives before the first loop.
  platform::Ref<EnemySpawner> enemySpawner;
  /// The how-to-play card (first child of the object tagged "Explainer"), switched on by the
  /// practice kill, so that a first run teaches scoring whichever comes first, the first loop
  /// or the first hoop. The scene clears it once a hoop has shown the card.
  platform::Ref<platform::GameObject> lessonCard;

  /// First-frame hook: when the game-state record says isFirstTimePlaying, create enemyPrefab
  /// at the spawn point (no rotation), set its EnemyFollowPlayer speed to 0 so it waits in
  /// place, put markerPrefab on it and hold enemySpawner's waves while it lives. Without a
  /// GameManager nothing is placed.
  void Start() override;
  /// The first web kill of a survival enemy: isFirstTimePlaying := false (saved with the
  /// record, so the practice enemy never comes again), then lessonCard on, once.
  void FirstEnemyKilled();
};

}  // namespace game
