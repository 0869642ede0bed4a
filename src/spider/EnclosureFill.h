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

  EnclosureFill() { lit = false; }
  /// Per-frame hook: notices a new outline and restarts the flash.
  void Update() override;
  /// Step 13: fills the outline and rims it.
  void Draw(platform::DrawContext& ctx) override;

 private:
  std::vector<std::vector<platform::Vec2>> paths_;
  float age_ = 0.0f;
};

}  // namespace game
