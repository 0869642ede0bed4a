#include "flow/KeepBelowParent.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace game {

void KeepBelowParent::LateUpdate() {
  platform::Transform* parent = transform()->parent();
  if (!parent) return;
  platform::Vec2 p = parent->position() + offset;
  p.x = std::clamp(p.x, minX, maxX);
  transform()->SetPosition(p);
}

}  // namespace game
