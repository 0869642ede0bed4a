#pragma once
// The walking level enemies (EnemyScript, Enemy_Chase, Enemy_Move): a path agent walks them
// from random point to random point over the level; EnemyScript and Enemy_Chase switch to
// chasing the spider for good once a detector zone calls StartChasingPlayer. They die in the
// web's enclosed area and report the death to the level run once.
//
// The three differ only in the flags below, set by each class's constructor.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class NavAgent;
class NavDestinationSetter;
}  // namespace platform

namespace game {

class LevelWalker : public platform::Component {
 public:
  /// The agent's maximum speed once chasing (level units per second).
  float speedToChase = 5.0f;
  /// A static enemy has no wander target and never wanders (EnemyScript); Enemy_Chase walks to
  /// one random point and stays there.
  bool isStatic = false;
  /// Template of the death effect ("" = none).
  std::string PSEnemyDie;
  /// The destination setter and the path agent on the same object (found on creation when not set).
  platform::Ref<platform::NavDestinationSetter> destinationSetter;
  platform::Ref<platform::NavAgent> pathAgent;
  /// The camera rig's state machine (found on creation by the tag "CM_Cameras").
  platform::Ref<platform::Animator> CMCameras;
  /// The spider (found on creation by the tag "Spider").
  platform::Ref<platform::GameObject> spider;
  /// The current wander point, an object at the top of the scene.
  platform::Ref<platform::GameObject> rndTarget;

  /// Creation hook: spider, CMCameras, the agent and setter.
  void Awake() override;
  /// First-frame hook: the wander target (see the class flags).
  void Start() override;
  /// Per-frame hook: a new wander point when the agent reports the end of its way.
  void Update() override;
  /// Death in the web's enclosed area (a PolygonCollider2D tagged "Web").
  void OnContactStay(platform::Collider2D* other) override;
  /// Its wander target goes with it.
  void OnDestroy() override;

  /// Chase the spider from now on: the wander target is removed, the destination becomes the
  /// spider, the agent's speed speedToChase. Only for classes that chase; a second call changes
  /// nothing more.
  void StartChasingPlayer();
  /// x an integer drawn from [-3, 3) (never 3), y a float drawn from [-5.4, 5.4].
  platform::Vec2 SetRandomPosition();
  /// A new empty object at the top of the scene, kept as rndTarget; then SetRandomTarget().
  void CreateRandomTarget();
  /// Move rndTarget to a random point and make it the destination setter's target.
  void SetRandomTarget();
  bool chasing() const { return chasing_; }
  bool dead() const { return dead_; }

 protected:
  // What tells the classes apart.
  bool targetEvenWhenStatic_ = false;  // wander target created even when static
  bool wandersWhenStatic_ = false;     // new points at the path's end even when static
  bool canChase_ = true;
  bool shakesOnDeath_ = false;

 private:
  void Die();
  bool chasing_ = false;
  bool dead_ = false;
};

}  // namespace game
