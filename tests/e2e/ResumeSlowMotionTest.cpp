// Back from the pause panel by a finger on RESUME, the survival run starts slowed for a breath
// and then plays at full speed by itself, with no shot needed to end the slow motion.
#include <string>

#include "platform/time/Time.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class ResumeSlowMotion : public RealScene {};

TEST_F(ResumeSlowMotion, TheResumedRunSpeedsUpByItself) {
  ReturningPlayer();
  Open("SurvivalScene");
  Seconds(1.5f);
  ASSERT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  Tap("PauseButton");
  Step(6);
  ASSERT_FLOAT_EQ(platform::Time::timeScale(), 0.0f) << "the pause control was pressed";
  Seconds(0.5f);
  Tap("ResumeButton");
  Step(6);
  EXPECT_LT(platform::Time::timeScale(), 1.0f) << "a breath of slow motion to find the spider";
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f) << "it wears off without a shot";
  const float before = platform::Time::time();
  Seconds(1.0f);
  EXPECT_NEAR(platform::Time::time() - before, 1.0f, 0.05f) << "the world runs at full speed";
}

}  // namespace
}  // namespace feeltest
