/*
 * Re-aims the piece each frame at the spider's current position, using the reference looked up by
 * tag at creation.
 */
#include "arena/WallBounceRotation.h"

#include <cmath>

namespace game {

void WallBounceRotation::Awake() { player = platform::GameObject::FindWithTag("Spider"); }

void WallBounceRotation::Update() { Rotation(); }

void WallBounceRotation::Rotation() {
  if (!player) return;
  platform::Vec2 d = player->transform().position() - transform()->position();
  float alpha = std::atan2(d.y, d.x) * platform::kRad2Deg;
  // A spider straight above gives alpha 90, so the piece turns to 60.
  transform()->SetRotation(alpha - 30.0f);
}

}  // namespace game
