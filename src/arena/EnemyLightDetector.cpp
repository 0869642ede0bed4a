/*
 * Passes the spider's contact on to the linked walker, or does nothing without one.
 */
#include "arena/EnemyLightDetector.h"

#include "arena/LevelWalker.h"
#include "platform/physics/Collider2D.h"

namespace game {

void EnemyLightDetector::OnContactBegin(platform::Collider2D* other) {
  if (other && other->tag() == "Spider" && Enemy) Enemy->StartChasingPlayer();
}

}  // namespace game
