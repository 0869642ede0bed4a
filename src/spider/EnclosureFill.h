#pragma once
// Shows the web's enclosure while it lives: a bright flash that settles into a translucent
// silk fill, drawn from the enclosure collider's outline (even-odd, so crossed loops read right).
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Drawable.h"

namespace game {

class EnclosureFill : public platform::Drawable {
 public:
  /// The enclosure collider whose paths are drawn (usually on the same object).
  platform::Ref<platform::PolygonCollider2D> enclosure;
  platform::Color color = platform::Color::White();
  /// Alpha right after an enclosure appears, and the one it settles to.
  float flashAlpha = 0.55f;
  float restAlpha = 0.22f;
  /// Seconds of the settle from flash to rest (real time, so it reads in slow motion too).
  float settleTime = 0.25f;
  /// Seconds over which the last outline fades out (eased in) once the enclosure is gone
  /// (real time; 0: it vanishes at once).
  float fadeOutTime = 0.3f;

  EnclosureFill() { lit = false; }
  /// Per-frame hook: notices a new outline and restarts the flash; an outline that goes keeps
  /// being drawn while it fades out.
  void Update() override;
  /// Step 13: fills the outline and rims it; with no live outline, the fading one. While the
  /// player asks for reduced motion there is no flash: a new outline shows at restAlpha.
  void Draw(platform::DrawContext& ctx) override;
  /// The alpha factor the outline being drawn now has (1 while it lives, falling to 0 while it
  /// fades out, 0 when nothing is drawn).
  float Presence() const;
  /// The fill alpha of the live outline now: flashAlpha when it appears, settling to restAlpha
  /// over settleTime (restAlpha at once while the player asks for reduced motion).
  float FillAlpha() const;

 private:
  using Paths = std::vector<std::vector<platform::Vec2>>;
  void DrawPaths(platform::DrawContext& ctx, const Paths& paths, float fill, float rim) const;
  Paths paths_;
  float age_ = 0.0f;
  Paths fading_;
  float fadeAge_ = 0.0f;
};

}  // namespace game
