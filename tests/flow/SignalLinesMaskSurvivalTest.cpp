// The signal mask's three looks: rest, slow motion and the slice power-up that holds it.
#include <cmath>

#include "flow/SignalLinesMaskSurvival.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using game::SignalLinesMaskSurvival;
using platform::Color;
using platform::Tintable;

// The slice power-up reaches the mask through a compile-time check: keep its names.
static_assert(requires(SignalLinesMaskSurvival * m) {
  m->StartAnimatingSlicePowerUp();
  m->StopAnimatingSlicePowerUp();
});

enum class Look { Rest, SlowMotion, Slice };

class SignalMask : public EffectsFixture {
 protected:
  platform::Ref<SignalLinesMaskSurvival> mask;

  void SetUp() override {
    Load([this] {
      platform::Canvas* hud = platform::Ui::MakeCanvas("HUD");
      mask = game::effects_setup::BuildSignalMask(hud->gameObject());
    });
    Frames(1);
    ASSERT_TRUE(mask);
  }

  Vec2 Scale() const { return mask->transform()->localScale; }
  Color Tint() const { return dynamic_cast<Tintable*>(mask->spriteRenderer.get())->GetColor(); }

  Vec2 ScaleOf(Look look) const {
    switch (look) {
      case Look::SlowMotion:
        return mask->defaultScale * mask->scaleMultiplier;
      case Look::Slice:
        return mask->defaultScale * (mask->scaleMultiplier * 2.0f);
      default:
        return mask->defaultScale;
    }
  }
  Color ColorOf(Look look) const {
    switch (look) {
      case Look::SlowMotion:
        return mask->color;
      case Look::Slice:
        return mask->ColorSlicePowerUp;
      default:
        return mask->defaultColor;
    }
  }

  void ExpectLook(Look look, const char* when) {
    Vec2 s = ScaleOf(look);
    Color c = ColorOf(look);
    EXPECT_NEAR(Scale().x, s.x, 1e-4f) << when;
    EXPECT_NEAR(Scale().y, s.y, 1e-4f) << when;
    Color t = Tint();
    EXPECT_NEAR(t.r, c.r, 1e-4f) << when;
    EXPECT_NEAR(t.g, c.g, 1e-4f) << when;
    EXPECT_NEAR(t.b, c.b, 1e-4f) << when;
    EXPECT_NEAR(t.a, c.a, 1e-4f) << when;
  }

  /// Real seconds at 60 frames a second, whatever the time scale.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f)) + 1); }

  // What the spider does around slow motion.
  void SlowMotionStart() {
    mask->StartAnimating();
    platform::Time::SetTimeScale(0.3f);
  }
  void SlowMotionEnd() {
    mask->StopAnimating();
    platform::Time::SetTimeScale(1.0f);
  }
};

TEST_F(SignalMask, RestsInTheSceneLookAndGrowsForSlowMotionInRealTime) {
  ASSERT_NE(mask->scaleMultiplier, 1.0f) << "the looks must differ to be told apart";
  EXPECT_TRUE(mask->canChange);
  ExpectLook(Look::Rest, "before any slow motion");
  SlowMotionStart();
  Seconds(mask->duration);  // real seconds: at a time scale of 0.3 a scaled grow would be far off
  ExpectLook(Look::SlowMotion, "after the grow");
  SlowMotionEnd();
  Seconds(SignalLinesMaskSurvival::kRestDuration);
  ExpectLook(Look::Rest, "after slow motion");
}

TEST_F(SignalMask, SlowMotionEndingEarlyReversesTheGrowAtOnce) {
  SlowMotionStart();
  Frames(3);
  float grown = Scale().x;
  ASSERT_GT(grown, mask->defaultScale.x);
  SlowMotionEnd();
  Frames(2);
  EXPECT_LT(Scale().x, grown) << "the grow was killed, the return runs";
  Seconds(1.0f);
  ExpectLook(Look::Rest, "long after");
}

// Whatever slow motion does while the slice holds the mask, the power-up look stays.
struct HoldCase {
  const char* name;
  std::vector<int> steps;  // 1 = slow motion starts, 0 = it ends
};

class SignalMaskHeld : public SignalMask, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SignalMaskHeld, KeepsThePowerUpLookAndReturnsToRestWhenTheSliceEnds) {
  const HoldCase& c = GetParam();
  mask->StartAnimatingSlicePowerUp();
  EXPECT_FALSE(mask->canChange);
  for (int step : c.steps) {
    if (step)
      SlowMotionStart();
    else
      SlowMotionEnd();
    Frames(2);
  }
  Seconds(mask->duration);
  ExpectLook(Look::Slice, "while the slice holds the mask");
  for (int step : c.steps) {
    if (step)
      SlowMotionStart();
    else
      SlowMotionEnd();
    Seconds(0.6f);
    ExpectLook(Look::Slice, "slow motion after the grow");
  }
  // The end returns it to rest even while time is still slowed (the return is scaled).
  platform::Time::SetTimeScale(0.3f);
  Frames(1);
  mask->StopAnimatingSlicePowerUp();
  EXPECT_TRUE(mask->canChange);
  Seconds(SignalLinesMaskSurvival::kRestDuration / 0.3f);
  ExpectLook(Look::Rest, "after the slice");
}

INSTANTIATE_TEST_SUITE_P(Effects, SignalMaskHeld,
                         ::testing::Values(HoldCase{"NoSlowMotion", {}}, HoldCase{"SlowMotionStarts", {1}},
                                           HoldCase{"SlowMotionStartsAndEnds", {1, 0}}, HoldCase{"SlowMotionEnds", {0}},
                                           HoldCase{"Twice", {1, 0, 1, 0}}),
                         CaseName());

TEST_F(SignalMask, TheSliceTakesOverASlowMotionAlreadyRunning) {
  SlowMotionStart();
  Frames(3);
  mask->StartAnimatingSlicePowerUp();
  SlowMotionEnd();  // the slow motion that was running ends under the slice
  Seconds(1.0f);
  ExpectLook(Look::Slice, "the slice holds the mask");
  mask->StopAnimatingSlicePowerUp();
  SlowMotionStart();  // the mask is free again
  Seconds(mask->duration);
  ExpectLook(Look::SlowMotion, "after the slice, slow motion changes it again");
}

}  // namespace
}  // namespace effectstest
