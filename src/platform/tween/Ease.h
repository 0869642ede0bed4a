#pragma once
// Easing curves: map the fraction of a tween's time (0..1) to the fraction of its change.
#include <string_view>

namespace platform {

/// The standard curves. In = slow start, Out = slow end, InOut = both. Back overshoots with the
/// usual 1.70158; Elastic and Bounce oscillate near the slow end. SmoothStep is 3t² − 2t³.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  SmoothStep,
};

/// The ease a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Evaluate `ease` at `t`. `t` is clamped to [0, 1] (NaN counts as 0); every curve gives exactly
/// 0 at 0 and 1 at 1. Back and Elastic may leave [0, 1] in between.
float Evaluate(Ease ease, float t);

/// The ease's name as written in the enum ("OutQuad"), for messages and tests.
std::string_view EaseName(Ease ease);

}  // namespace platform
