#pragma once
// Moves the spider outside normal play, in a straight line to a point while it spins: into a
// level's start point, out to a resting place when a level ends, and to the arena's centre when
// a scene that is not a level scene begins. While it flies the spider's play objects and
// components are off; on arrival the spin settles and, when asked, they come back on. Also
// scales the spider between its in-level size and its larger size beside the level selector.
//
// Every tween made here carries this component as its target, so that one kill by target (the
// aiming press does it) cancels the whole animation. Tweens of the drawing go through handles
// and stop writing once the drawing is gone.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace game {

class Web_Movement;

class MoveAndAnimateToPoint : public platform::Component {
 public:
  /// The spider's drawing, lifted while it flies. On a level scene: the spider's first child,
  /// taken one frame after start; elsewhere set on the scene.
  platform::Ref<platform::GameObject> graph;
  /// The light around the spider, on only at play size. On a level scene: the second child.
  platform::Ref<platform::GameObject> pointLight;
  /// Duration (s) of a flight started without an explicit time, and of a scale change. Set to
  /// 0.2 before the first frame outside level scenes.
  float moveSpeed = 1.0f;
  /// How far the drawing is lifted while flying (local y units).
  float graphPositionOffset = 25.0f;
  /// Spin speed while flying, degrees per second.
  float startRotationSpeed = 425.0f;
  /// The spider's play objects and components, off during flights.
  std::vector<platform::Ref<platform::GameObject>> gameObjectsToEnable;
  std::vector<platform::Ref<platform::Component>> componentsToEnable;
  /// The spider's web.
  platform::Ref<Web_Movement> web;
  /// When true, the next arrival switches the play objects and components on and clears it.
  bool shouldEnableComponents = false;
  /// True on the level scene.
  bool isLevelScene = false;

  /// First-frame hook, a timed routine: on a level scene, at the end of the frame, take the
  /// drawing and the light (children 0 and 1); elsewhere moveSpeed := 0.2 and fly to the origin.
  void Start() override;

  /// Fly to `snapPos` in `moveSpeed` seconds (scaled time).
  void StartMoving(platform::Vec2 snapPos);
  /// Fly to `snapPos` in `speed` seconds: kills every tween on the spider's placement and on the
  /// drawing, spins (AnimateSpiderGraph) and moves linearly, id "StartMovingTween". Only the
  /// last flight started ever arrives.
  void StartMoving(platform::Vec2 snapPos, float speed);
  /// Light off; scale to 0.14 over moveSpeed seconds.
  void ScaleUp();
  /// Light on; scale to 0.05 over moveSpeed seconds.
  void ScaleDown();
  /// Activate the objects, then enable the components, each in list order.
  void EnableComponents();
  /// Stop the web's travel, clear the web (its enclosure 0.4 s later, by a routine on this
  /// component), then switch the objects and components off.
  void DisableComponents();
  /// Lift the drawing over 0.3 s and spin endlessly at startRotationSpeed (both id 1001). The
  /// spin aims at 360° from the current angle taken in [0, 360), so it always turns.
  void AnimateSpiderGraph();

 private:
  platform::Routine StartRoutine();
  void Arrive();
  void MoveGraph(platform::Vec2 to, float duration, int id);
};

}  // namespace game
