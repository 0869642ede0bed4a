/*
 * Checks the easing curves as a pure function from a curve and a time to a value; no world or
 * clock is involved. One test sweeps the whole list for end points, clamping and finite results,
 * and another compares chosen points with known values. The last two check relations that hold
 * along a curve: the symmetry within each In, Out and InOut family, and the height of the
 * overshoot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/Ease.h"

using platform::Ease;
using platform::Evaluate;

namespace {

// Filled in by hand: a curve added to the enum is swept only once it is listed here as well.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,     Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce, Ease::SmoothStep,
};

// The end points are compared exactly, because a tween that finishes has to land on its end value
// without a rounding error.
TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(platform::EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -3.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
    // Comparisons with NaN are false, so a clamp built from plain less-than and greater-than tests
    // would let it through.
    EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Asks only for finite values, since the back and elastic curves leave the range from 0 to 1
    // in between.
    for (int i = 1; i < 100; ++i) EXPECT_TRUE(std::isfinite(Evaluate(e, i / 100.0f)));
  }
}

// Values worked out by hand from the textbook formulas.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // In-out points follow from the In curve at twice the time: InOutQuad at 0.25 is InQuad(0.5) / 2
  // = 0.125. InBounce at 0.5 mirrors OutBounce: 1 - 0.765625 = 0.234375, and InOutBounce at 0.25
  // is half of that.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 0.95f, 0.98453125f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::SmoothStep, 0.25f, 0.15625f},
      {Ease::SmoothStep, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-5f);
  }
}

// In and Out mirror each other; InOut is In squeezed into the first half (except Back and Elastic,
// whose in-out forms use their own overshoot and period).
TEST(Ease, FamiliesAreConsistent) {
  struct Family {
    Ease in, out, inOut;
    // False skips only the half-scale check; the mirror and symmetry checks still apply.
    bool halvesAreIn;
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(std::string(platform::EaseName(f.inOut)));
    for (int i = 1; i < 20; ++i) {
      float t = i / 20.0f;
      // For the quad family at t = 0.25: In gives 0.0625 and Out(0.75) gives 0.9375, which add up
      // to 1.
      EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-4f) << t;
      EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-4f) << t;
      // Below one half, 2t stays inside the In curve's own range; the second half is covered by
      // the symmetry check above.
      if (f.halvesAreIn && t < 0.5f) {
        EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-4f) << t;
      }
    }
  }
}

TEST(Ease, BackOvershootsByTheStandardAmount) {
  // With overshoot 1.70158 the out-back curve peaks about 10% past the end.
  float peak = 0.0f;
  // The peak lies near t = 0.58, and the curve is flat there, so steps of 0.001 find its height
  // well within the tolerance.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 0.001f);
}

}  // namespace
