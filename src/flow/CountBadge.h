#pragma once
// A small count on a control (the unclaimed achievements on the menu's ACHIEVEMENTS): every
// frame the label shows `count()` and the badge object is on only while it is above 0.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

namespace game {

class CountBadge : public platform::Component {
 public:
  /// What to count (an empty function counts 0).
  std::function<int()> count;
  /// Switched on while the count is above 0 (not this component's own object).
  platform::Ref<platform::GameObject> badge;
  platform::Ref<platform::Label> text;

  /// Before the first frame and every frame (real time): refresh the badge.
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

}  // namespace game
