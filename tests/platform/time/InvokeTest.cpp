// Delayed and repeated calls by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/time/InvokeScheduler.h"
#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives each test one component whose scheduled calls write lines to the shared journal. Take
// returns the lines added since it was last called, so successive checks in a test do not see each
// other's output.
class InvokeTest : public HostTest {
 protected:
  InvokeTest() {
    owner = Make("Owner");
    // Keeps the component's own lifecycle callbacks out of the journal, since the tests compare
    // its lines exactly. The Take below drops what was written before this was set.
    owner->quiet = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
    Take();
  }
  /// A call that writes "<name> <frame>".
  static std::function<void()> Mark(const std::string& name) {
    // The name is captured by value, but the frame count is read when the call runs, so the line
    // shows the frame of execution and not that of scheduling.
    return [name] { TheJournal().Add(name + " " + std::to_string(Time::frameCount())); };
  }
  Recorder* owner;
};

struct OnceCase {
  float delay;
  const char* firstFrame;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// output.
void PrintTo(const OnceCase& c, std::ostream* os) { *os << "delay " << c.delay << " s"; }

class InvokeOnce : public InvokeTest, public ::testing::WithParamInterface<OnceCase> {};

// Scheduled between frame 1 and frame 2 at 1/60 s frames.
TEST_P(InvokeOnce, RunsOnceAtTheFirstFrameTheDelayHasPassed) {
  world.Step(kFrame);
  owner->Invoke("Call", GetParam().delay, Mark("Call"));
  EXPECT_TRUE(owner->IsInvoking("Call"));
  Steps(10);
  EXPECT_THAT(Take(), ElementsAre(std::string("Call ") + GetParam().firstFrame));
  EXPECT_FALSE(owner->IsInvoking("Call"));
}

// Scheduling happens at 1/60 s. A delay of 0.04 is due at 0.0567 s, after frame 3 (0.05) and
// before frame 4 (0.0667); 0.09 is due at 0.1067 s, between frame 6 (0.1) and frame 7 (0.1167).
INSTANTIATE_TEST_SUITE_P(Delays, InvokeOnce,
                         ::testing::Values(OnceCase{0.0f, "2"}, OnceCase{-5.0f, "2"},  // negative counts as 0
                                           OnceCase{0.04f, "4"}, OnceCase{0.09f, "7"}));

TEST_F(InvokeTest, RepeatingRunsFirstAfterTheDelayThenEveryPeriod) {
  world.Step(kFrame);
  owner->InvokeRepeating("Tick", 0.04f, 0.1f, Mark("Tick"));
  // Stops at frame 21 (0.35 s), just before a fourth call would be due at 0.3567 s.
  Steps(20);
  // due at 1/60 + 0.04 (frame 4), then every 6 frames
  EXPECT_THAT(Take(), ElementsAre("Tick 4", "Tick 10", "Tick 16"));
  EXPECT_TRUE(owner->IsInvoking("Tick"));
}

TEST_F(InvokeTest, RepeatingWithPeriodZeroRunsOnce) {
  owner->InvokeRepeating("Tick", 0.0f, 0.0f, Mark("Tick"));
  Steps(10);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_FALSE(owner->IsInvoking("Tick"));
}

TEST_F(InvokeTest, TinyPeriodIsAnErrorAndSchedulesNothing) {
  // Zero is a valid period, as the test above shows; only positive ones that are too small are
  // errors. The limit lies between 0.00001, refused here, and 0.00002, accepted below.
  for (float period : {0.00001f, 0.000001f, 1e-30f}) {
    Log::ClearWarnings();
    owner->InvokeRepeating("Tick", 0.0f, period, Mark("Tick"));
    EXPECT_EQ(ErrorCount(), 1) << period;
    EXPECT_FALSE(owner->IsInvoking("Tick")) << period;
  }
  owner->InvokeRepeating("Fine", 0.0f, 0.00002f, Mark("Fine"));
  EXPECT_TRUE(owner->IsInvoking("Fine"));
  // The period is far shorter than a frame, yet each frame makes one call and does not catch up on
  // the missed ones.
  Steps(3);
  EXPECT_THAT(Take(), ElementsAre("Fine 1", "Fine 2", "Fine 3"));
}

TEST_F(InvokeTest, ALongFrameRunsARepeatedCallOnceAndKeepsItsPhase) {
  world.Step(kFrame);
  owner->InvokeRepeating("Tick", 0.0f, 0.08f, Mark("Tick"));
  world.Step(kFrame);       // frame 2: due at once
  // The clock goes from 0.0333 to 0.3667 s, past the due times 0.0967, 0.1767, 0.2567 and 0.3367,
  // which together give a single call.
  world.Step(1.0f / 3.0f);  // frame 3: four periods have passed
  EXPECT_THAT(Take(), ElementsAre("Tick 2", "Tick 3"));
  // The next due time stays on the original grid, 1/60 + 0.08k: 0.4167 is reached in frame 6
  // (0.4267), not 0.08 after frame 3 (0.4467).
  Steps(3, 0.02f);
  EXPECT_THAT(Take(), ElementsAre("Tick 6"));
}

TEST_F(InvokeTest, NeverRunsWhileTheTimeScaleIsZero) {
  owner->Invoke("Once", 0.0f, Mark("Once"));
  owner->InvokeRepeating("Tick", 0.0f, 0.02f, Mark("Tick"));
  world.SetTimeScale(0.0f);
  // Frames are still counted while game time stands still, so even calls without a delay stay
  // pending and first run in frame 11.
  Steps(10);
  EXPECT_THAT(Take(), IsEmpty());
  world.SetTimeScale(1.0f);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("Once 11", "Tick 11"));
}

TEST_F(InvokeTest, SurvivesDeactivationButEndsWithTheComponent) {
  owner->InvokeRepeating("Tick", 0.0f, 0.0001f, Mark("Tick"));
  owner->gameObject()->SetActive(false);
  owner->SetEnabled(false);
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("Tick 1", "Tick 2"));
  EXPECT_TRUE(owner->IsInvoking("Tick"));
  // The raw owner pointer must not be used once the component is destroyed; the handle turns false
  // instead.
  Ref<Recorder> handle(owner);
  GameObject::Destroy(owner);
  world.Step(kFrame);  // runs once more: the removal executes after the delayed calls
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("Tick 3"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.invokes().Count(), 0u);
}

TEST_F(InvokeTest, CancelAllOrByName) {
  Recorder* other = Make("Other");
  other->quiet = owner->quiet;
  Take();
  for (const char* name : {"A", "B"}) {
    owner->InvokeRepeating(name, 0.0f, 0.0001f, Mark(name));
    // Each name now has a repeating and a single call pending, and cancelling by name has to
    // remove both.
    owner->Invoke(name, 0.5f, Mark(std::string(name) + " later"));
  }
  other->InvokeRepeating("A", 0.0f, 0.0001f, Mark("other A"));
  owner->CancelInvoke("A");
  EXPECT_FALSE(owner->IsInvoking("A"));
  EXPECT_TRUE(owner->IsInvoking("B"));
  EXPECT_TRUE(other->IsInvoking("A")) << "another component's call of the same name stays";
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("B 1", "other A 1"));
  owner->CancelInvoke();
  EXPECT_FALSE(owner->IsInvoking("B"));
  // Runs frames 2 to 41, well past the 0.5 s delay. A cancelled "later" call that survived would
  // push the journal beyond the 40 lines of the other component.
  Steps(40);
  Lines lines = Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "other A 41"), 1);
  EXPECT_EQ(lines.size(), 40u);
}

// The second call is already due when it is scheduled, but the pass that is running must not pick
// it up. Otherwise a call that schedules itself again without delay could keep one frame going
// forever.
TEST_F(InvokeTest, CallScheduledByACallWaitsForALaterFrame) {
  owner->Invoke("First", 0.0f, [this] {
    Mark("First")();
    owner->Invoke("Second", 0.0f, Mark("Second"));
  });
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("First 1", "Second 2"));
}

}  // namespace
