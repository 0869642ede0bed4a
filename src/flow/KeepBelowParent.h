#pragma once
// Holds its object at a fixed world offset from its parent whatever the parent's turn, so a
// line of text under a turning enemy stays under it.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class KeepBelowParent : public platform::Component {
 public:
  /// World offset from the parent's position.
  platform::Vec2 offset;
  /// The world x the object is held within (a line of text kept off the walls).
  float minX = -std::numeric_limits<float>::infinity();
  float maxX = std::numeric_limits<float>::infinity();
  /// Late hook: position := the parent's position + offset, x clamped to [minX, maxX] (no
  /// parent: nothing).
  void LateUpdate() override;
};

}  // namespace game
