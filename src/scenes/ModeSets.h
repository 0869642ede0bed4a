#pragma once
// The survival arena's modes: one set of objects per mode under "Modes", exactly one of them
// on at a time, the spawner that switches them, and the banner that names a mode as it comes.
#include <string>
#include <vector>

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

/// On a mode set: names the mode on the banner each time the set is switched on.
class ModeAnnouncement : public platform::Component {
 public:
  platform::Ref<ModeBanner> banner;
  std::string text;
  platform::Color color = platform::Color::White();

  /// Enable hook: banner->Show(text, color), when the banner exists.
  void OnEnable() override;
};

/// On the dark set: while the set is on, the global light is dimmed to near black, so the
/// spider's own point light is what lights the arena.
class GlobalLightDimmer : public platform::Component {
 public:
  platform::Ref<platform::Light2D> light;
  /// Intensity while the set is on, and the intensity given back when it goes off.
  float dimIntensity = 1.0f;
  float brightIntensity = 1.0f;
  /// Real seconds of each change (0 = at once).
  float fadeTime = 0.0f;

  /// The tween id of the light's change; a new change stops the one under way.
  static constexpr const char* kTweenId = "ModeLightTween";

  /// Enable hook: tweens the light's intensity to dimIntensity (real time, ease out).
  void OnEnable() override;
  /// Disable hook: tweens it back to brightIntensity (real time, ease in-out), so leaving the
  /// mode in any way, even by the scene's end, gives the light back.
  void OnDisable() override;

 private:
  void FadeTo(float intensity, bool arriving);
};

/// On the fire set: the turret shooters stand at fixed spots. Each time the set is switched on,
/// every spot whose turret has been killed gets a fresh one (with its arrival); turrets still
/// alive simply wake again with the set and restart their firing.
class FireTurretSpots : public platform::Component {
 public:
  /// Template of the turret (a shooter whose turret turns on its base).
  std::string turretTemplate;
  /// Spots in the set's local space.
  std::vector<platform::Vec2> spots;
  /// The turret standing at each spot (parallel to spots).
  std::vector<platform::Ref<platform::GameObject>> turrets;

  /// Enable hook: refills the spots whose turret is gone (nothing without the template).
  void OnEnable() override;
};

/// On the fire set: the warm tint and the embers flicker (two sines of game time against each
/// other, so it never looks like a plain pulse).
class FireFlicker : public platform::Component {
 public:
  platform::Ref<platform::ShapeRenderer> tint;
  platform::Ref<platform::ParticleSystem> embers;
  /// Enable hook: the embers start afresh (none left from the last fire).
  void OnEnable() override;
  /// The material alpha goes from `low` to `low + depth`; the two sines' rates (radians per
  /// second) and the second one's phase.
  float low = 1.0f;
  float depth = 0.0f;
  platform::Vec2 rates;
  float phase = 0.0f;
  /// Per-frame hook: the tint's and the embers' material alpha between low and low + depth.
  void Update() override;
};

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
