#include "flow/KeepBelowParent.h"

#include "platform/core/Transform.h"

namespace game {

void KeepBelowParent::LateUpdate() {
  if (platform::Transform* parent = transform()->parent()) transform()->SetPosition(parent->position() + offset);
}

}  // namespace game
