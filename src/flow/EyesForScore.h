#pragma once
// Survival's eyes: one eye for every `pointsPerEye` points of a run's score. When the score
// passes a step the eyes are won where `wonAt` is (the spider: it scored through a hoop), spread
// there, and `sendDelay` real seconds later sent to the counter. A lower score than the last one
// seen is a new run and starts from its own score.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"

namespace game {

class EyesForScore : public platform::Component {
 public:
  int pointsPerEye = 100;
  /// Real seconds between the spread and the flight to the counter.
  float sendDelay = 0.0f;
  /// Where the eyes are won (world position); the counter's own place when empty.
  platform::Ref<platform::GameObject> wonAt;

  /// First-frame hook: the score so far has earned its eyes already.
  void Start() override;
  /// Per-frame hook: award the steps passed since the last frame.
  void Update() override;

 private:
  int given_ = 0;  // eyes given for this run's score
  int last_ = 0;   // the score last seen
};

}  // namespace game
