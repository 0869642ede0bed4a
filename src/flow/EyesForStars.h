#pragma once
// Level mode's eyes: one eye for every star newly earned (a level's best result raised; a replay
// with fewer stars earns none). When the saved stars of all levels together grow, the eyes are
// won where `wonAt` is (the spider at the level's end), spread there, and `sendDelay` real
// seconds later sent to the counter.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"

namespace game {

class EyesForStars : public platform::Component {
 public:
  float sendDelay = 0.0f;
  platform::Ref<platform::GameObject> wonAt;

  /// First-frame hook: the stars saved so far have earned their eyes already.
  void Start() override;
  /// Per-frame hook: award the stars gained since the last frame.
  void Update() override;
  /// The saved stars of every level together (0 without a game manager).
  static int TotalStars();

 private:
  int stars_ = 0;
};

}  // namespace game
