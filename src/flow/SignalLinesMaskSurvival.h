#pragma once
// PLACEHOLDER. The slow-motion signal effect is not built yet; this stand-in carries only the
// two operations that slow motion calls, so that the spider can hold an optional reference to
// it. The real component replaces this file.
#include "platform/core/Component.h"

namespace game {

class SignalLinesMaskSurvival : public platform::Component {
 public:
  /// Placeholder: slow motion began. Does nothing yet.
  void StartAnimating();
  /// Placeholder: slow motion ended. Does nothing yet.
  void StopAnimating();
};

}  // namespace game
