#pragma once
// One hoop: floats in the arena turned away from the spider; when the spider flies through it
// the score grows by the combo, the hoop bursts and reappears at once at a random place, and a
// hoop wired to the diamonds label also pays two diamonds.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Collider2D;
class GameObject;
class Label;
}  // namespace platform

namespace game {

class DiamondsCounter;

class HoopRotation : public platform::Component {
 public:
  /// The spider (tagged "Spider"), found on creation.
  platform::Ref<platform::GameObject> player;
  /// Whether the hoop turns every frame.
  bool shouldRotate = true;
  /// Template name of the burst created where the hoop is collected ("" = none).
  std::string PSHoopDisolve;
  /// When set, collecting pays 2 diamonds and refreshes this label.
  platform::Ref<DiamondsCounter> diamondsCounter;
  /// Shows the score after each collection; may be empty.
  platform::Ref<platform::Label> scoreText;
  /// Bounds of new positions (world units).
  float minX = -2.23f;
  float maxX = 2.23f;
  float minY = -2.23f;
  float maxY = 2.23f;
  /// Whether this hoop still owes the first-time explanation (copied before the first frame).
  bool isFirstTimeCollecting = false;
  /// Template name of the "+N" that rises where the hoop was collected, N being what the
  /// collection added to the score; its first TextRenderer gets the text ("" = none).
  std::string scorePopup;
  /// Called with each new "+N" after its text is set (the scene keeps it clear of other texts).
  std::function<void(platform::GameObject& popup)> placePopup;

  /// Creation hook: player := the object tagged "Spider" (empty when there is none).
  void Awake() override;
  /// First-frame hook (for a hoop switched on later: when it is switched on):
  /// isFirstTimeCollecting := the record's isFirstTimePlaying.
  void Start() override;
  /// Per-frame hook: Rotation() when shouldRotate.
  void Update() override;
  /// Collecting, when a contact with a collider tagged "Spider" begins (others are ignored):
  /// the burst (hoop's position and rotation), SetRandomPosition(), "HoopCollected" (pitch in
  /// [1, 1.15]), one more hoop for the run, 2 diamonds when wired, the first-time explanation
  /// (first child of the object tagged "Explainer") once, then UpdateScore() and the "+N"
  /// (scorePopup) at the place of the collection.
  void OnContactBegin(platform::Collider2D* other) override;
  /// When the spider exists: rotation := atan2(d) in degrees + 90, d = spider − hoop, so the
  /// hoop's down axis points at the spider.
  void Rotation();
  /// Move to x from [minX, maxX], then y from [minY, maxY] (world units). The hoop stays on.
  void SetRandomPosition();
  /// GameManager.UpdateScore() (score += combo), then scoreText := the score.
  void UpdateScore();
};

}  // namespace game
