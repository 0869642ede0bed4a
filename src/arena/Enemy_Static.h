#pragma once
// A level enemy that stands and spins; it dies in the web's enclosed area, switched off in place.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace game {

class Enemy_Static : public platform::Component {
 public:
  /// Template of the death effect ("" = none).
  std::string PSEnemyStaticDie;
  /// Seconds of scaled time per full turn.
  float durationRotation = 3.0f;
  /// The camera rig's state machine, found on creation by the tag "CM_Cameras".
  platform::Ref<platform::Animator> CMCameras;

  /// Creation hook: CMCameras.
  void Awake() override;
  /// First-frame hook: spin for ever about z, 360 degrees every durationRotation seconds,
  /// linearly, each turn continuing from where the last ended.
  void Start() override;
  /// In the web's enclosed area: Kill().
  void OnContactStay(platform::Collider2D* other) override;
  /// "EnemyDead", switch the object off, tell the level run (none: nothing), the death effect,
  /// the camera shake. Once only.
  void Kill();

 private:
  bool dead_ = false;
};

}  // namespace game
