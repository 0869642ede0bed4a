/*
 * Scales a tentacle's line width and spacing with its root object: Awake finds the parts, Start
 * records their base sizes, and DynamicScale applies the ratio on a timer.
 */
#include "arena/PlayerTentacleScaling.h"

#include <cmath>

#include "arena/Enemy_Tantacle.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace game {

void PlayerTentacleScaling::Awake() {
  if (!tantacle) tantacle = GetComponent<Enemy_Tantacle>();
  if (!lr) lr = GetComponent<platform::LineRenderer>();
}

void PlayerTentacleScaling::Start() {
  player = transform()->root()->gameObject();
  // Must be read before the first DynamicScale, which overwrites the live value; multiplying that
  // instead would compound on every tick.
  if (lr) lrWidthMultiplier = lr->widthMultiplier;
  if (tantacle) tantacleTargetDist = tantacle->targetDist;
  DynamicScale();
  InvokeRepeating("DynamicScale", 0.25f, 0.25f, [this] { DynamicScale(); });
}

void PlayerTentacleScaling::DynamicScale() {
  if (!player || !(referenceScale > 0.0f)) return;
  // A scale of 0.28125 against a reference of 0.140625 gives k = 2, doubling width and spacing.
  float k = player->transform().localScale.x / referenceScale;
  if (!std::isfinite(k)) return;
  if (lr) lr->widthMultiplier = lrWidthMultiplier * k;
  if (tantacle) tantacle->targetDist = tantacleTargetDist * k;
}

}  // namespace game
