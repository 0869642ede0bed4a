#pragma once
// The signal mask over the play screen: it grows and changes colour while time is slowed, and
// grows twice as much, in its power-up colour, while the slice power-up runs. While the slice
// holds it, slow motion starting or ending leaves it alone.
#include "base/SlowMotionSignal.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class SignalLinesMaskSurvival : public SlowMotionSignal {
 public:
  /// Tween ids: grow for the slice power-up, grow for slow motion, return to rest.
  static constexpr int kSliceGrowTweenId = 135;
  static constexpr int kSlowMotionGrowTweenId = 136;
  static constexpr int kRestTweenId = 137;
  /// Seconds of the return to rest (scaled time).
  static constexpr float kRestDuration = 0.5f;

  /// The mask's drawing: a component with a colour (it must implement platform::Tintable;
  /// anything else is left untouched). Its object need not be the mask's own: the mask scales
  /// its own object and tints this component.
  platform::Ref<platform::Component> spriteRenderer;
  /// Growth factor of the slow-motion look (the power-up look grows by twice this).
  float scaleMultiplier = 1.0f;
  /// Seconds of the grow and colour tweens, in real time.
  float duration = 0.3f;
  /// Colour of the slow-motion look.
  platform::Color color = platform::Color::White();
  /// Colour of the slice power-up look.
  platform::Color ColorSlicePowerUp = platform::Color::White();
  /// Resting local scale, taken before the first frame.
  platform::Vec2 defaultScale{1.0f, 1.0f};
  /// Resting colour, taken before the first frame.
  platform::Color defaultColor = platform::Color::White();
  /// False while the slice power-up holds the mask.
  bool canChange = true;

  /// First-frame hook: defaultScale := the object's local scale, defaultColor := the sprite's
  /// colour. A call below that comes before the first frame takes them first, so the rest look
  /// is always the one the scene set.
  void Start() override;
  /// Slow motion began (called by the spider's shooting). Only when canChange: ends any return
  /// to rest (137) and grows to defaultScale × scaleMultiplier in `color` over `duration`
  /// seconds of real time (id 136), so the look arrives at full speed while time is slowed.
  void StartAnimating() override;
  /// Slow motion ended. Only when canChange: ends the grow (136) and returns to rest over 0.5 s
  /// of scaled time (id 137).
  void StopAnimating() override;
  /// The slice power-up began: takes the mask (canChange := false), ends 137 and 136 and grows
  /// to defaultScale × scaleMultiplier × 2 in ColorSlicePowerUp over `duration` seconds of
  /// real time (id 135).
  void StartAnimatingSlicePowerUp() override;
  /// The slice power-up ended: ends 135, returns to rest over 0.5 s of scaled time (id 137),
  /// even if time is still slowed, and gives the mask back (canChange := true).
  void StopAnimatingSlicePowerUp() override;

 private:
  void TakeDefaults();
  void TweenTo(platform::Vec2 scale, platform::Color tint, float seconds, bool unscaled, int id);
  bool defaultsTaken_ = false;
};

}  // namespace game
