#include "arena/Wall_Enemy.h"

#include "platform/physics/Collider2D.h"

namespace game {

void Wall_Enemy::OnContactBegin(platform::Collider2D* other) {
  if (other && other->tag() == "Spider") {
    // The spider handles its own death.
  }
}

}  // namespace game
