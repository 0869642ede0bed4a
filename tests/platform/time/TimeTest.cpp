// Frame time: scaling, the cap, the fixed loop, time-scale changes and what time scale 0 stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/time/Routine.h"
#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;

namespace {

using TimeTest = HostTest;

// The first two fields are the input of one frame stepped from a fresh clock; the rest is what
// that frame must report.
struct FirstFrameCase {
  float scale;
  float realDelta;
  float deltaTime;
  float unscaledDeltaTime;
  int fixedSteps;
};
void PrintTo(const FirstFrameCase& c, std::ostream* os) {
  *os << "scale " << c.scale << ", real " << c.realDelta << " s";
}

class FirstFrame : public HostTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrame, ScalesTheCappedRealTimeAndRunsWholeFixedSteps) {
  const FirstFrameCase& c = GetParam();
  Recorder* r = Make("A");
  int fixed = 0;
  // No frame can yield -1, so a hook that did not run cannot pass for a zero delta.
  float fixedDelta = -1, frameDelta = -1;
  r->on["FixedUpdate"] = [&](Recorder&) {
    ++fixed;
    fixedDelta = Time::deltaTime();
  };
  r->on["Update"] = [&](Recorder&) { frameDelta = Time::deltaTime(); };
  // Set before the first step, so the scale already applies to the frame under test.
  world.SetTimeScale(c.scale);
  world.Step(c.realDelta);
  EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime, c.unscaledDeltaTime);
  EXPECT_FLOAT_EQ(world.clock().deltaTime, c.deltaTime);
  EXPECT_FLOAT_EQ(frameDelta, c.deltaTime);
  EXPECT_EQ(fixed, c.fixedSteps);
  // Without a fixed step in this frame, fixedDelta still holds its -1.
  if (fixed > 0) {
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f) << "inside a fixed hook the delta is the fixed step";
  }
  EXPECT_DOUBLE_EQ(world.clock().time, c.deltaTime);
  EXPECT_DOUBLE_EQ(world.clock().unscaledTime, c.unscaledDeltaTime);
}

// The cap is applied to real time before scaling: 0.2 s at scale 10 gives a delta of 2.0 s. That
// would need 100 fixed steps, but their number has its own limit: (1/3) / 0.02 = 16.7, so 16.
INSTANTIATE_TEST_SUITE_P(Cases, FirstFrame,
                         ::testing::Values(FirstFrameCase{1, 1 / 60.f, 1 / 60.f, 1 / 60.f, 0},  //
                                           FirstFrameCase{1, 0.02f, 0.02f, 0.02f, 1},           //
                                           FirstFrameCase{1, 0.05f, 0.05f, 0.05f, 2},           // 0.01 s carried over
                                           FirstFrameCase{1, 0.1f, 0.1f, 0.1f, 5},              //
                                           FirstFrameCase{1, 2.0f, 1 / 3.f, 1 / 3.f, 16},  // real time capped at 1/3 s
                                           FirstFrameCase{0.5f, 0.04f, 0.02f, 0.04f, 1},   //
                                           FirstFrameCase{2, 0.1f, 0.2f, 0.1f, 10},        //
                                           FirstFrameCase{10, 0.2f, 2.0f, 0.2f, 16},   // steps capped at (1/3) / 0.02
                                           FirstFrameCase{0, 0.1f, 0.0f, 0.1f, 0},     //
                                           FirstFrameCase{1, -1.0f, 0.0f, 0.0f, 0}));  // a bad clock counts as no time

// The remainder is carried from frame to frame. Frame 1 holds 0.0167 s, too little for a step;
// frame 2 reaches 0.0333 s, runs one and keeps 0.0133 s. After frame 6 the 0.1 s are used up, so
// frame 7 runs none, just like frame 1.
TEST_F(TimeTest, FixedStepsFollowAccumulatedScaledTime) {
  Recorder* r = Make("A");
  std::vector<int> perFrame;
  int fixed = 0;
  r->on["FixedUpdate"] = [&](Recorder&) { ++fixed; };
  for (int i = 0; i < 12; ++i) {
    fixed = 0;
    world.Step(kFrame);
    perFrame.push_back(fixed);
  }
  // Five 0.02 s steps fit into every six 1/60 s frames.
  EXPECT_THAT(perFrame, ElementsAre(0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1));
  EXPECT_EQ(world.clock().frameCount, 12u);
  EXPECT_NEAR(world.clock().time, 0.2, 1e-6);
}

TEST_F(TimeTest, ATimeScaleChangeTakesEffectFromTheNextFrame) {
  Recorder* r = Make("A");
  std::vector<float> deltas;
  // Update and LateUpdate both record, giving two entries per frame. The fourth entry is the
  // LateUpdate of frame 2, which must still see 0.1 although the scale has already changed.
  r->on["Update"] = [&](Recorder&) {
    deltas.push_back(Time::deltaTime());
    if (Time::frameCount() == 2) {
      Time::SetTimeScale(0.5f);
      EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);  // reads back at once
    }
  };
  r->on["LateUpdate"] = [&](Recorder&) { deltas.push_back(Time::deltaTime()); };
  Steps(3, 0.1f);
  EXPECT_THAT(deltas, ElementsAre(0.1f, 0.1f, 0.1f, 0.1f, 0.05f, 0.05f));
  // 0.1 + 0.1 + 0.05 of scaled time, against three full 0.1 s frames of unscaled time.
  EXPECT_NEAR(world.clock().time, 0.25, 1e-6);
  EXPECT_NEAR(world.clock().unscaledTime, 0.3, 1e-6);
}

TEST_F(TimeTest, NegativeAndNonFiniteTimeScalesAreRefusedAndLogged) {
  for (float bad : {-1.0f, -0.0001f, std::nanf(""), INFINITY}) {
    // Empties the log on each pass, so the count of one error belongs to this value alone.
    Log::ClearWarnings();
    // A valid scale that differs from the default shows that a refusal keeps the last good value
    // and does not reset it to 1.
    world.SetTimeScale(0.25f);
    Time::SetTimeScale(bad);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << bad;
    EXPECT_EQ(ErrorCount(), 1) << bad;
  }
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(world.clock().deltaTime, 0.025f);
}

Routine WaitScaled() {
  co_await WaitForSeconds(0.05f);
  TheJournal().Add("scaled wait done");
}
Routine WaitReal() {
  co_await WaitForSecondsRealtime(0.05f);
  TheJournal().Add("real wait done");
}
// Even a wait of zero seconds needs a frame in which scaled time moves, so it must not finish at
// scale 0.
Routine WaitZeroSeconds() {
  co_await WaitForSeconds(0.0f);
  TheJournal().Add("zero wait done");
}
Routine WaitFixed() {
  co_await WaitForFixedUpdate{};
  TheJournal().Add("fixed wait done");
}
// Waits before it logs, so the number of lines equals the number of frames in which it resumed.
Routine EveryFrame() {
  for (;;) {
    co_await WaitForNextFrame{};
    TheJournal().Add("next frame");
  }
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledThingsOnly) {
  Recorder* r = Make("A");
  r->quiet = {"Update", "LateUpdate"};
  // Gets the recorder's first frame over at normal speed; the scaled clock then stays at this one
  // frame.
  world.Step(kFrame);
  world.SetTimeScale(0.0f);
  world.Step(kFrame);  // the first frame at scale 0
  Take();
  r->StartCoroutine(WaitScaled());
  r->StartCoroutine(WaitReal());
  r->StartCoroutine(WaitZeroSeconds());
  r->StartCoroutine(WaitFixed());
  r->StartCoroutine(EveryFrame());
  r->Invoke("Once", 0.0f, [] { TheJournal().Add("invoke"); });
  r->InvokeRepeating("Again", 0.0f, 1.0f, [] { TheJournal().Add("repeat"); });
  int updates = 0;
  r->on["Update"] = [&](Recorder&) { ++updates; };
  // Thirty frames are 0.5 s of real time, ten times the real-time wait.
  Steps(30);
  Lines lines = Take();
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "next frame"), 30);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "real wait done"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.FixedUpdate"), 0);
  for (const char* stopped : {"scaled wait done", "zero wait done", "fixed wait done", "invoke", "repeat"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), stopped), 0) << stopped;
  EXPECT_DOUBLE_EQ(world.clock().time, kFrame);
  // The call is held back, not dropped.
  EXPECT_TRUE(r->IsInvoking("Once"));

  world.SetTimeScale(1.0f);
  // Five frames are about 0.083 s: enough for the 0.05 s wait and for a fixed step, but far less
  // than the 1 s repeat interval, so "repeat" must appear once.
  Steps(5);
  lines = Take();
  for (const char* resumed : {"scaled wait done", "zero wait done", "fixed wait done", "invoke", "repeat"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), resumed), 1) << resumed;
}

// A target rate of 0 is refused and leaves the old value in place. The target does not affect
// Step: with 30 set, a step still advances the clock by exactly the time passed in.
TEST_F(TimeTest, ClockDefaults) {
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time::targetFrameRate(), 60);
  Time::SetTargetFrameRate(0);
  EXPECT_EQ(Time::targetFrameRate(), 60);
  Time::SetTargetFrameRate(30);
  EXPECT_EQ(Time::targetFrameRate(), 30);
  EXPECT_EQ(Time::frameCount(), 0u);
  world.Step(kFrame);
  EXPECT_EQ(Time::frameCount(), 1u);
  EXPECT_FLOAT_EQ(Time::time(), kFrame);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), kFrame);
}

}  // namespace
