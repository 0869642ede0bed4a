#pragma once
// Applies the player's post-processing setting (the glow pass of the main camera) and toggles
// it for the settings control.
#include "platform/core/Component.h"

namespace game {

class MainCameraPostProcessingOffOn : public platform::Component {
 public:
  /// First-frame hook: SetPostProcessing().
  void Start() override;
  /// The renderer draws its glow pass exactly when the record's postProcessing is true
  /// (through platform::App::SetPostProcessing; headless runs keep the flag for later windows).
  /// Without a GameManager nothing changes.
  void SetPostProcessing();
  /// Toggles: postProcessing := !postProcessing, then SetPostProcessing().
  void TurnOffPostProcessing();
};

}  // namespace game
