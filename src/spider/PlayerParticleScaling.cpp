/*
 * Rescales from the scale captured at start, not from the current one, so repeated ticks do not
 * compound.
 */
#include "spider/PlayerParticleScaling.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace game {

void PlayerParticleScaling::Start() {
  player = transform()->root()->gameObject();
  localScale = transform()->localScale;
  DynamicScale();
  InvokeRepeating("DynamicScale", 0.5f, 0.5f, [this] { DynamicScale(); });
}

void PlayerParticleScaling::DynamicScale() {
  if (!player || !(referenceScale > 0.0f)) return;
  // A spider scale of 0.28125 over 0.140625 gives 2, doubling the effect.
  float k = player->transform().localScale.x / referenceScale;
  if (!std::isfinite(k)) return;
  transform()->localScale = localScale * k;
}

}  // namespace game
