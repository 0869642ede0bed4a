#pragma once
// Makes a survival enemy burst into smaller enemies when it dies. Sits beside an
// EnemySurvival on the same object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class EnemySlicing : public platform::Component {
 public:
  /// Template name of the smaller enemy created on splitting.
  std::string childPrefab;
  /// Children created per split.
  int amount = 0;
  /// The pieces stay inside the square |x|, |y| <= keepInside (world units, centred on the
  /// origin: the arena's inner faces less a piece's radius); 0 or less leaves them unbounded.
  float keepInside = 0.0f;

  /// A point near the enemy: x from [x - 0.5, x + 0.5], y from [y - 0.5, y + 0.5] around its
  /// world position (both ends possible; x drawn first), then held inside keepInside, so that
  /// an enemy killed by a wall never leaves pieces behind it.
  platform::Vec2 RndPos() const;
  /// `amount` times: a child from `childPrefab` at a fresh RndPos() with the enemy's world
  /// rotation, placed under the enemy's own parent (so it stands among the spawned enemies).
  /// An empty template name or a non-positive amount creates nothing.
  void SliceEnemy();
};

}  // namespace game
