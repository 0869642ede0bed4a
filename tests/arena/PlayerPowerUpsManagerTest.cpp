// The selected skin's power-up on a double press.
#include "platform/time/Time.h"
#include "support/PowerUpFixture.h"

namespace poweruptest {
namespace {

using spidertest::CaseName;
using PowerUp = PlayerPowerUpsData::PowerUp;

// One row of the table: the skin's power-up and whether two presses should start the slice.
struct SkinCase {
  const char* name;
  PowerUp powerUp;
  bool starts;
};

class DoublePressBySkin : public PowerUpFixture, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(DoublePressBySkin, ADoublePressStartsTheSliceOnlyForASliceSkin) {
  LoadPowerUps({.arena = {}, .skinPowerUp = GetParam().powerUp});
  // With the shooter off, whatever the taps bring about comes from the double press alone.
  shooter->SetEnabled(false);
  EXPECT_EQ(doublePress->currentPowerUp, GetParam().powerUp) << "read from the selected skin";
  Tap();
  EXPECT_FALSE(slice->IsActive()) << "one press is not enough";
  Tap();
  EXPECT_EQ(slice->IsActive(), GetParam().starts);
  // The shield is expected only along with the slice, so even the Shield skin must leave the flag
  // false here.
  EXPECT_EQ(movement->isShielded, GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(PowerUps, DoublePressBySkin,
                         ::testing::Values(SkinCase{"Freeze", PowerUp::Freeze, false},
                                           SkinCase{"Slice", PowerUp::Slice, true},
                                           SkinCase{"Shield", PowerUp::Shield, false}),
                         CaseName());

// Presses are used up in pairs: 1 and 2 start the slice, 3 and 4 start it again. If press 3 could
// pair with press 2, the cleared flag would already be true again after the third tap.
TEST_F(PowerUpFixture, ThreeQuickPressesStartTheSliceOnceAndTheFourthStartsItAgain) {
  LoadPowerUps();
  shooter->SetEnabled(false);
  Tap();
  Tap();
  ASSERT_TRUE(movement->isShielded);
  movement->isShielded = false;  // so that a second start would show
  Tap();
  EXPECT_FALSE(movement->isShielded) << "the third press opens a new pair";
  Tap();
  EXPECT_TRUE(movement->isShielded);
}

struct WindowCase {
  const char* name;
  float timeScale;
  float realGap;  // seconds between the two presses
  bool starts;
};

class DoublePressWindow : public PowerUpFixture, public ::testing::WithParamInterface<WindowCase> {};

// The gap is waited out in real frames but judged in game time, against a window of 0.3 s. At time
// scale 0.3 a real gap of 0.5 s is only 0.15 s and counts as a double press, while 1.3 s is 0.39 s
// and comes too late.
TEST_P(DoublePressWindow, TheWindowIsMeasuredInGameTime) {
  const WindowCase& c = GetParam();
  LoadPowerUps();
  shooter->SetEnabled(false);
  // The gaps in the table are chosen around this value; if the default changes, they must change
  // too.
  ASSERT_FLOAT_EQ(doublePress->delayDoubleClick, 0.3f);
  platform::Time::SetTimeScale(c.timeScale);
  Step();
  Tap();
  Step(Frames(c.realGap) - 2);
  Tap();
  EXPECT_EQ(slice->IsActive(), c.starts);
}

INSTANTIATE_TEST_SUITE_P(PowerUps, DoublePressWindow,
                         ::testing::Values(WindowCase{"QuickAtFullSpeed", 1.0f, 0.2f, true},
                                           WindowCase{"SlowAtFullSpeed", 1.0f, 0.5f, false},
                                           WindowCase{"SlowInRealTimeButQuickInSlowMotion", 0.3f, 0.5f, true},
                                           WindowCase{"TooSlowEvenInSlowMotion", 0.3f, 1.3f, false}),
                         CaseName());

}  // namespace
}  // namespace poweruptest
