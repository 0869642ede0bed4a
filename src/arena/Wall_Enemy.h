#pragma once
// Marks a deadly wall piece. The killing is the spider's own contact rule (tag "Wall_Enemy");
// this component only notices the spider's touch and does nothing with it.
#include "platform/core/Component.h"

namespace game {

class Wall_Enemy : public platform::Component {
 public:
  /// Contact hook: tests whether `other` is tagged "Spider"; no effect either way.
  void OnContactBegin(platform::Collider2D* other) override;
};

}  // namespace game
