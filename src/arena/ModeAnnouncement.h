#pragma once
// On a survival mode set: names the mode on the banner each time the set comes on.
#include <string>

#include "arena/ModeBanner.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// On a mode set: names the mode on the banner each time the set is switched on.
class ModeAnnouncement : public platform::Component {
 public:
  platform::Ref<ModeBanner> banner;
  std::string text;
  platform::Color color = platform::Color::White();

  /// Enable hook: banner->Show(text, color), when the banner exists.
  void OnEnable() override;
};

}  // namespace game
