/*
 * Places an object in the late update at a scaled world offset from its parent, then tries the
 * vertically mirrored place if the first one overlaps a tagged object. LateUpdate computes both
 * candidates through one helper, so both obey the same x band, and Touches judges each.
 */
#include "flow/KeepBelowParent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

bool KeepBelowParent::Touches(platform::Vec2 at, platform::Vec2 half) const {
  if (avoidTag.empty()) return false;
  for (platform::GameObject* other : world().FindAllWithTag(avoidTag)) {
    if (!other->activeInHierarchy()) continue;
    const platform::Vec2 scale = other->transform().lossyScale();
    const platform::Vec2 d = other->transform().position() - at;
    if (std::abs(d.x) < half.x + avoidRadius * std::abs(scale.x) &&
        std::abs(d.y) < half.y + avoidRadius * std::abs(scale.y))
      return true;
  }
  return false;
}

void KeepBelowParent::LateUpdate() {
  platform::Transform* parent = transform()->parent();
  if (!parent) return;
  const float scale = std::abs(parent->lossyScale().y);
  const platform::Vec2 half = halfSize * scale;
  auto place = [&](platform::Vec2 by) {
    platform::Vec2 p = parent->position() + by * scale;
    const float lo = minX + half.x, hi = maxX - half.x;
    // In a band of 0 to 4, a half width of 1 clamps x to 1..3. A half width of 3 gives lo 3 and hi
    // 1, a pair std::clamp must not receive, so x becomes 2.
    p.x = lo <= hi ? std::clamp(p.x, lo, hi) : (minX + maxX) / 2;
    return p;
  };
  platform::Vec2 p = place(offset);
  if (Touches(p, half)) {
    const platform::Vec2 above = place({offset.x, -offset.y});
    if (!Touches(above, half)) p = above;
  }
  transform()->SetPosition(p);
}

}  // namespace game
