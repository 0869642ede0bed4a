#pragma once
// A blade that slides to and fro along a wall for ever. Each blade draws its own slide length
// and speed, so two blades with the same settings never move in step. Its tween carries the
// int id 1, which the level run stops when a level ends.
#include "platform/core/Component.h"

namespace game {

class WallEnemyBlade : public platform::Component {
 public:
  /// The int id of every blade's tween: stopping it freezes every blade where it is.
  static constexpr int kTweenId = 1;

  /// Seconds of scaled time of one slide from end to end; drawn from [0.4, 0.6] on creation.
  float duration = 0.5f;
  /// The far end of the slide on the blade's axis (local units); drawn on creation.
  float endPos = 0.0f;
  /// Slides along the local y axis when true, along x otherwise.
  bool vertical = false;
  /// Slides towards the positive direction of its axis when true, the negative when false.
  bool left = false;

  /// Creation hook: SetRandomEndPosY() when vertical, else SetRandomEndPosX(); then duration :=
  /// a value drawn from [0.4, 0.6].
  void Awake() override;
  /// First-frame hook: tweens the local y (vertical) or x to endPos over duration seconds,
  /// in-out-quad, looping for ever as a yo-yo, int id 1.
  void Start() override;
  /// endPos := local y +- r, with r drawn from [0.15, 0.25] (+ when left).
  void SetRandomEndPosY();
  /// endPos := local x +- r, with r drawn from [0.15, 0.25] (+ when left).
  void SetRandomEndPosX();
};

}  // namespace game
