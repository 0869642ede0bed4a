#pragma once
// Put on the how-to card: the lesson is given once a run, by the first hoop or the practice
// kill, whichever comes first. When the card first comes on, no hoop and no kill shows it again.
#include "platform/core/Component.h"

namespace game {

class LessonOnce : public platform::Component {
 public:
  /// Enable hook, the first time only: every hoop's isFirstTimeCollecting := false and the
  /// tutorial's lesson card is dropped.
  void OnEnable() override;

 private:
  bool shown_ = false;
};

}  // namespace game
