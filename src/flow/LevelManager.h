#pragma once
// Opens a level scene with a short camera blend from an opening shot to the play camera.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class VirtualCamera;
}

namespace game {

class LevelManager : public platform::Component {
 public:
  platform::Ref<platform::VirtualCamera> Camera_FirstTimeCinematics;
  platform::Ref<platform::VirtualCamera> camZoomed;
  /// The selector's wide camera: the play camera is never raised above it while the selector is
  /// shown (a level run raises and lowers it itself).
  platform::Ref<platform::VirtualCamera> showLevelCam;

  /// First-frame hook, a timed routine: the opening shot at priority 20, 0.15 s of scaled time,
  /// then the play camera at 100 (kept below showLevelCam while that one is shown).
  void Start() override;

 private:
  platform::Routine Opening();
};

}  // namespace game
