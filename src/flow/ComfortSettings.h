#pragma once
// Applies the player's comfort settings of the game-state record at once, in every scene: the
// master volume (muted: silence) of music and sounds, the effects switch, the colour-blind-safe
// palette, and the still camera rig while screen shake is off. Lives beside the GameManager
// (it survives scene loads with it). The looks that obey reduced motion read the record
// themselves (GameManager::Settings): the breathing light, the enclosure's flash, the fire's
// flicker.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "state/GameManager.h"

namespace platform {
class ColorRemap;
class Transform;
}  // namespace platform

namespace game {

class ComfortSettings : public platform::Component {
 public:
  /// The colour-blind-safe remap of the finished frame (set by the scene set-up); without one
  /// the setting changes nothing.
  std::shared_ptr<const platform::ColorRemap> colorBlindRemap;

  /// The master gain the record asks for: 0 when muted, else soundVolume within 0..1.
  static float Gain(const GameManager::GameManagerData& d);

  /// First-frame hook: Apply().
  void Start() override;
  /// Per-frame hook: Apply(), so a change from a settings control shows in the same frame.
  void Update() override;
  /// After the animations (step 9) and before the cameras (step 11): while screenShake is off,
  /// the camera rig (tag "CM_Cameras", which rests at the origin) is put back at rest, so no
  /// shake of any caller moves the view.
  void LateUpdate() override;
  /// Master gain, post-processing and the palette from the record (nothing without a
  /// GameManager).
  void Apply();

 private:
  platform::Ref<platform::Transform> rig_;
};

}  // namespace game
