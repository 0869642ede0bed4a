#pragma once
// A chroma graphic's arrival: the figure drops while the graphic spins a full clockwise turn
// and travels to its place; there the figure rises back and a second, slower turn follows.
//
// Its tweens carry the ids the design gives them (1001 the drop, 1002 the first turn,
// "StartMovingTween" the travel), but this graphic stops only its own: other features' tweens
// with the same ids (a fly-in, the reward bar) run on.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class MoveAndAnimateChrome : public platform::Component {
 public:
  /// Seconds the travel to the target position takes.
  float moveSpeed = 0.25f;
  /// How far (canvas pixels, down the screen) the figure drops during the travel.
  float graphPositionOffset = 450.0f;
  /// Degrees per second of the first turn.
  float startRotationSpeed = 425.0f;
  /// The drawn figure: the graphic's first child, taken on creation.
  platform::Ref<platform::GameObject> graph;

  /// Creation hook: takes `graph`.
  void Awake() override;
  /// First-frame hook: StartMoving({0, 0}).
  void Start() override;
  /// Stops this graphic's and its figure's tweens, AnimateGraph(), and travels to local
  /// position `snapPos` (linear, moveSpeed s); on arrival the drop stops, the figure goes back
  /// to (0, 0) over 1 s and a second full clockwise turn takes 2 s (the first is not stopped).
  void StartMoving(platform::Vec2 snapPos);
  /// The drop (0.3 s) and the first turn (speed-based, linear).
  void AnimateGraph();
};

}  // namespace game
