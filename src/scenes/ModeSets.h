#pragma once
// The survival arena's modes: one set of objects per mode under "Modes", exactly one of them
// on at a time, the spawner that switches them, and the banner that names a mode as it comes.
#include <string>
#include <vector>

#include "arena/FireFlicker.h"
#include "arena/FireTurretSpots.h"
#include "arena/GlobalLightDimmer.h"
#include "arena/ModeAnnouncement.h"
#include "arena/ModeBanner.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"

namespace game {
class ModeSpawner;
}

namespace game::mode_sets {

// The modes' scores, intervals, banner timing and looks are in assets/survival/modes.json.

struct ModeRig {
  platform::GameObject* root = nullptr;  // "Modes"
  ModeSpawner* spawner = nullptr;        // on "ModeSpawner"
  /// "NormalMode", "DarkMode", "BounceMode", "FireMode": indexed by the mode's value.
  std::vector<platform::GameObject*> sets;
  ModeBanner* banner = nullptr;  // null without a HUD canvas
};

/// Builds the four mode sets (only the normal one on), the spawner and, when `hudCanvas` is
/// given, the banner on it. The dark set dims `globalLight` (nothing to dim when null). The
/// fire set's turrets need the enemy templates registered.
ModeRig BuildModeSets(platform::GameObject* hudCanvas, platform::Light2D* globalLight);

}  // namespace game::mode_sets
