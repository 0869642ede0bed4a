#pragma once
// A marker behaviour for enemy pieces that do nothing themselves (bullets, decoys).
#include "platform/core/Component.h"

namespace game {

class Enemy : public platform::Component {
 public:
  /// First-frame hook: nothing.
  void Start() override {}
  /// Per-frame hook: nothing.
  void Update() override {}
};

}  // namespace game
