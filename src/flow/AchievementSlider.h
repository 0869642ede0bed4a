#pragma once
// The progress bar of an achievement row or pop-up: sets its bounds and fills it with
// unscaled tweens, so the bar moves while the game is slowed or stopped.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Slider;
}  // namespace platform

namespace game {

class AchievementSlider : public platform::Component {
 public:
  platform::Ref<platform::Slider> slider;
  /// Real seconds of a fill to the maximum; fills to a given value take half of it.
  float timeToUpdate = 1.3f;

  /// Bounds only: maximum := max. The bar's listeners hear of new bounds as of a new value
  /// (its labels show the bounds too).
  void SetSliderValueMax(int max);
  /// Bounds only: minimum := min, maximum := max.
  void SetSliderValueMinMax(int min, int max);
  /// Hides `obj`, sets the value to 0 and fills to the maximum over timeToUpdate real seconds;
  /// `obj` is shown when the fill ends.
  void UpdateSliderValueToMax(platform::GameObject* obj);
  /// Sets the value to 0 and fills to `value` over timeToUpdate / 2 real seconds.
  void UpdateSliderValueToFromZero(int value);
  /// Fills from the current value to `value` over timeToUpdate / 2 real seconds.
  void UpdateSliderValueTo(int value);

  /// Runs the slider's value listeners with the value it has (after its bounds changed).
  static void NotifyBounds(platform::Slider& s);

 private:
  /// A new fill replaces the one running on the same bar.
  void Fill(float to, float seconds, platform::GameObject* showAtEnd);
};

}  // namespace game
