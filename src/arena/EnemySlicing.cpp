/*
 * Scatters smaller enemies around the position of the one being split, drawing a separate point
 * for each piece.
 */
#include "arena/EnemySlicing.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace game {

platform::Vec2 EnemySlicing::RndPos() const {
  platform::Vec2 p = transform()->position();
  float x = platform::Random::Range(p.x - 0.5f, p.x + 0.5f);
  float y = platform::Random::Range(p.y - 0.5f, p.y + 0.5f);
  if (keepInside > 0.0f) {
    // With keepInside 2.3 and the enemy at x = 2.2, draws reach 2.7, and those beyond 2.3 land on
    // 2.3.
    x = std::clamp(x, -keepInside, keepInside);
    y = std::clamp(y, -keepInside, keepInside);
  }
  return {x, y};
}

void EnemySlicing::SliceEnemy() {
  if (childPrefab.empty()) return;
  platform::Transform* parent = transform()->parent();
  float rotation = transform()->rotation();
  for (int i = 0; i < amount; ++i) world().Instantiate(childPrefab, RndPos(), rotation, parent);
}

}  // namespace game
