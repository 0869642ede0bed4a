#pragma once
// The score label shows the record's score and pops whenever it changes (a hoop, a script, a
// continue), so no change of the score goes unseen.
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"

namespace game {

class ScoreLabelPop : public platform::Component {
 public:
  platform::Ref<platform::Label> label;
  platform::Ref<platform::AnimationPlayer> pop;

  /// First-frame hook: the score shown so far is the record's.
  void Start() override;
  /// Late hook: when the record's score differs from the one shown, the label shows it and
  /// `pop` plays. Without a GameManager the score is 0.
  void LateUpdate() override;

 private:
  static int Score();
  int shown_ = 0;
};

}  // namespace game
