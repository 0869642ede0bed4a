#pragma once
// The HUD banner that names a survival mode as it comes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"

namespace game {

/// The HUD banner "ModeBanner" that names a mode when it comes.
class ModeBanner : public platform::Component {
 public:
  /// The banner's panel (its alpha is faded) and its text.
  platform::Ref<platform::PanelGroup> group;
  platform::Ref<platform::Label> label;

  /// Real seconds: fade in, hold, fade out; and the scale it grows from to 1 (over fadeIn + grow).
  float fadeIn = 0.0f;
  float hold = 0.0f;
  float fadeOut = 0.0f;
  float startScale = 1.0f;
  float grow = 0.0f;

  /// Shows `text` in `color`: fades in over fadeIn, holds `hold` and fades out over fadeOut, all
  /// in real time, so it reads the same while the world is slowed or paused. A new call restarts
  /// the banner from transparent.
  void Show(const std::string& text, platform::Color color);
};

}  // namespace game
