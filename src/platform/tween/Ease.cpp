/*
 * Turns a time fraction into an eased fraction with closed formulas and keeps no state. Evaluate
 * settles both ends itself and passes only values strictly between 0 and 1 to Raw, which picks the
 * formula. EaseName is a separate switch over the same enum, so a new curve needs a case in both;
 * without one it would run as linear and be named "?".
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace platform {
namespace {

// This amount makes InBack dip to about -0.1, near t = 0.42, before it rises.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Multiplies n times, so an exponent of 0 or less gives 1.
float Pow(float base, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}

// Power curves: In = t^n, Out mirrors it, InOut joins the two halves at 0.5.
float PowIn(float t, int n) { return Pow(t, n); }
float PowOut(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) brings the first half to exactly 0.5 at t = 0.5, where the mirrored half
// takes over. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 =
// 0.875.
float PowInOut(float t, int n) {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas joined at height 1. Since n = d * d, the first reaches 1 at t = 1/d; each later
// one is centred by the shift of t and lifted so that it is 1 at its edges. The second, for
// example, has half-width 0.5/d, giving 0.25 + 0.75 = 1. The low points are 0.75, 0.9375 and
// 0.984375.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects t inside (0, 1). Some formulas miss the exact ends: InExpo would give 2^-10, about
// 0.001, at t = 0, which is why Evaluate handles the ends before calling this.
float Raw(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return PowIn(t, 2);
    case Ease::OutQuad:
      return PowOut(t, 2);
    case Ease::InOutQuad:
      return PowInOut(t, 2);
    case Ease::InCubic:
      return PowIn(t, 3);
    case Ease::OutCubic:
      return PowOut(t, 3);
    case Ease::InOutCubic:
      return PowInOut(t, 3);
    case Ease::InQuart:
      return PowIn(t, 4);
    case Ease::OutQuart:
      return PowOut(t, 4);
    case Ease::InOutQuart:
      return PowInOut(t, 4);
    case Ease::InQuint:
      return PowIn(t, 5);
    case Ease::OutQuint:
      return PowOut(t, 5);
    case Ease::InOutQuint:
      return PowInOut(t, 5);
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      // The max keeps a negative argument out of the square root, which would return NaN.
      return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc: {
      float u = 2.0f * t;
      if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u))) / 2.0f;
      float v = -2.0f * t + 2.0f;
      return (std::sqrt(std::max(0.0f, 1.0f - v * v)) + 1.0f) / 2.0f;
    }
    case Ease::InBack: {
      constexpr float c3 = kBackOvershoot + 1.0f;
      return c3 * t * t * t - kBackOvershoot * t * t;
    }
    case Ease::OutBack: {
      constexpr float c3 = kBackOvershoot + 1.0f;
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOutOvershoot;
      // Each half runs on its own u. At t = 0.5 the first has u = 1, so the bracket is (c + 1) - c
      // = 1 and the result 0.5.
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      // The offset 10.75 sets the phase so that the curve ends on its target: at t = 1 the sine's
      // argument is -0.75 * 2pi/3 = -pi/2, and -1 * -1 = 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      // Both halves share this sine. At t = 0.5 its argument is -1.125 * 2pi/4.5 = -pi/2, so s =
      // -1 and both branches give 0.5.
      float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      // Each half is a bounce at double speed and half height. At t = 0.25, BounceOut(0.5) =
      // 0.765625, so the result is about 0.117.
      return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    case Ease::SmoothStep:
      return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

}  // namespace

// The ends are returned as exact constants because Tween::ApplyAt compares the result with 0 and 1
// to write the start and end values without rounding.
float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  return Raw(ease, t);
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
    case Ease::SmoothStep:
      return "SmoothStep";
  }
  return "?";
}

}  // namespace platform
