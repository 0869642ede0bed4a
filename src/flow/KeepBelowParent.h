#pragma once
// Holds its object at a fixed world offset from its parent whatever the parent's turn, so a
// line of text under a turning enemy stays under it. The offset and the object's extent grow
// and shrink with the parent's scale (as the parent's own look does), the extent is kept inside
// a band of x, and the object keeps clear of objects with a given tag by going to the mirror
// place above its parent.
#include <limits>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class KeepBelowParent : public platform::Component {
 public:
  /// World offset from the parent's position at the parent's scale 1 (times the parent's
  /// vertical scale).
  platform::Vec2 offset;
  /// Half the object's width and height at the parent's scale 1 (a line of text's extent).
  platform::Vec2 halfSize;
  /// The world x the object's extent is held within (a line of text kept off the walls).
  float minX = -std::numeric_limits<float>::infinity();
  float maxX = std::numeric_limits<float>::infinity();
  /// Active objects with this tag are kept clear of ("" = none): each is taken as a square of
  /// half side `avoidRadius` times its own scale around its position.
  std::string avoidTag;
  float avoidRadius = 0.0f;
  /// Late hook: position := the parent's position + offset (both scaled as above), x clamped so
  /// that the extent stays in [minX, maxX] (centred in the band when it is narrower). When the
  /// extent there would touch an avoided object, the same with offset.y mirrored (above the
  /// parent) unless that touches one too. No parent: nothing.
  void LateUpdate() override;

 private:
  bool Touches(platform::Vec2 at, platform::Vec2 half) const;
};

}  // namespace game
