#pragma once
// Dresses the spider in the skin and chroma the player owns and chose: before the first frame
// it replaces the drawing under `graphParent` with the chroma's drawing template and gives the
// legs, the light, the web's tip and the spider's effects that chroma's colours.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class Light2D;
class LineRenderer;
class ParticleSystem;
class ShapeRenderer;
}  // namespace platform

namespace game {

class PlayerChromasData;
class PlayerSkinsData;

class PlayerManager : public platform::Component {
 public:
  /// The object the spider's drawing hangs under (its first child is the drawing).
  platform::Ref<platform::GameObject> graphParent;
  /// The skin catalogue (kept for the scene; not read here).
  platform::Ref<PlayerSkinsData> playerSkinsData;
  /// The chroma catalogue: the drawing template names. Taken from the game manager's object
  /// when not set.
  platform::Ref<PlayerChromasData> playerChromasData;
  /// The leg lines (their colours and width follow the chroma).
  std::vector<platform::Ref<platform::LineRenderer>> legs;
  platform::Ref<platform::Light2D> pointLight;
  /// The web tip's spark shapes (recoloured, alphas kept).
  std::vector<platform::Ref<platform::ShapeRenderer>> tipShapes;
  /// Particle effects whose main colour is the chroma's trail colour.
  std::vector<platform::Ref<platform::ParticleSystem>> trails;
  /// Particle effects that also take the tip colour as their second colour.
  std::vector<platform::Ref<platform::ParticleSystem>> sparkles;

  /// Before the first frame: wears the owned selection (CurrentWornLook), out-of-range or locked
  /// choices falling back with a warning.
  void Start() override;
  /// Creates the drawing of chroma `chroma` of skin `skin` under `graphParent` (local origin,
  /// unrotated), then removes the drawing it replaces, and recolours the legs, light, tip and
  /// effects. Returns the new drawing, or nullptr (with a warning) when the catalogue has no
  /// such drawing.
  platform::GameObject* Wear(int skin, int chroma);

  /// The drawing worn now (nullptr before the first Wear).
  platform::GameObject* worn() const { return worn_.get(); }

 private:
  platform::Ref<platform::GameObject> worn_;
  std::vector<float> legWidths_;  // the legs' widths as built, taken at the first Wear
};

}  // namespace game
