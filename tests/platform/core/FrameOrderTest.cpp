// The order of hooks, routines, delayed calls, input, rendering and application notifications
// within one frame and across frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/time/Routine.h"
#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;

namespace {

Routine Walk() {
  TheJournal().Add("R1.begin");
  co_await WaitForNextFrame{};
  TheJournal().Add("R1.nextFrame");
  co_await WaitForEndOfFrame{};
  TheJournal().Add("R1.endOfFrame");
  co_await WaitForFixedUpdate{};
  TheJournal().Add("R1.fixed");
}

void NotePointer(Recorder&) {
  if (Input::GetMouseButtonDown(0))
    TheJournal().Add("pressed at " + std::to_string(static_cast<int>(Input::mousePosition().x)) + "," +
                     std::to_string(static_cast<int>(Input::mousePosition().y)));
  if (Input::GetMouseButtonUp(0)) TheJournal().Add("released");
  if (Input::GetMouseButton(0)) TheJournal().Add("held");
}

using FrameOrder = HostTest;

// 0.04 s frames hold exactly two fixed steps of 0.02 s.
constexpr float kTwoFixedSteps = 0.04f;

TEST_F(FrameOrder, HooksRoutinesCallsAndNotificationsRunInFrameOrder) {
  world.renderCallback = [] { TheJournal().Add("render"); };
  Recorder* a = Make("A");
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));  // at once, not at the first frame

  a->on["Start"] = [](Recorder& r) {
    r.StartCoroutine(Walk());
    r.Invoke("Ping", 0.03f, [] { TheJournal().Add("Ping"); });
  };
  a->on["Update"] = [this](Recorder& r) {
    NotePointer(r);
    if (Time::frameCount() == 2) {
      world.input().Push(PointerEvent::Type::Up, {5, 6});  // latched next frame
      Make("B");
    }
    if (Time::frameCount() == 3) {
      world.NotifyPause(true);
      world.RequestQuit();
    }
  };
  int fixedInFrame3 = 0;
  a->on["FixedUpdate"] = [this, &fixedInFrame3](Recorder&) {
    if (Time::frameCount() == 3 && fixedInFrame3++ == 0) Make("C");
  };

  world.Step(kTwoFixedSteps);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "R1.begin", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate",
                                  "render"));

  world.input().Push(PointerEvent::Type::Down, {100, 200});
  world.Step(kTwoFixedSteps);
  // B is created during the per-frame pass: its creation hooks run at once, its first-frame
  // hook waits for the next frame, so it gets no late hook now.
  EXPECT_THAT(Take(), ElementsAre("A.FixedUpdate", "A.FixedUpdate", "A.Update", "pressed at 100,200", "held", "B.Awake",
                                  "B.OnEnable", "R1.nextFrame", "Ping", "A.LateUpdate", "render", "R1.endOfFrame"));

  world.Step(kTwoFixedSteps);
  // C is created in the first fixed step: it starts after the fixed loop, before the
  // per-frame pass. The fixed-step routine resumes after the first step's fixed hooks.
  EXPECT_THAT(Take(), ElementsAre("B.Start", "A.FixedUpdate", "C.Awake", "C.OnEnable", "B.FixedUpdate", "R1.fixed",
                                  "A.FixedUpdate", "B.FixedUpdate", "C.Start", "A.Update", "released", "B.Update",
                                  "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "render", "A.Pause(true)",
                                  "B.Pause(true)", "C.Pause(true)", "A.Quit", "B.Quit", "C.Quit"));
  EXPECT_TRUE(world.quitRequested());

  world.Step(kTwoFixedSteps);
  Lines frame4 = Take();
  EXPECT_EQ(std::count(frame4.begin(), frame4.end(), "A.Quit"), 0) << "the quit hook runs once";
  EXPECT_EQ(std::count(frame4.begin(), frame4.end(), "released"), 0) << "a release is latched for one frame";
}

TEST_F(FrameOrder, InputPushedDuringAFrameIsLatchedAtTheNextOne) {
  Recorder* a = Make("A");
  a->quiet = {"Start", "Update", "FixedUpdate"};
  a->on["Update"] = NotePointer;
  a->on["LateUpdate"] = [this](Recorder&) {
    if (Time::frameCount() == 1) world.input().Push(PointerEvent::Type::Down, {1, 2});
  };
  a->quiet.push_back("LateUpdate");
  Take();
  world.Step(kFrame);
  EXPECT_TRUE(Take().empty());
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("pressed at 1,2", "held"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("held"));
  world.input().Push(PointerEvent::Type::Up, {3, 4});
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("released"));
  EXPECT_EQ(Input::mousePosition(), Vec2(3, 4));
}

TEST_F(FrameOrder, PauseAndQuitArriveAfterEndOfFrameRoutines) {
  Recorder* a = Make("A");
  a->quiet = {"Start", "Update", "LateUpdate", "FixedUpdate"};
  world.Step(kFrame);
  Take();
  a->on["Update"] = [this](Recorder& r) {
    world.NotifyPause(true);
    world.NotifyPause(false);
    r.StartCoroutine([]() -> Routine {
      co_await WaitForEndOfFrame{};
      TheJournal().Add("endOfFrame");
    }());
  };
  world.endOfFrameCallback = [] { TheJournal().Add("after the frame"); };
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("endOfFrame", "A.Pause(true)", "A.Pause(false)", "after the frame"));
}

TEST_F(FrameOrder, ShutdownRunsQuitThenDisableThenDestroy) {
  Recorder* a = Make("A");
  world.Step(kFrame);
  Take();
  a->quiet = {"Update", "LateUpdate", "FixedUpdate"};
  world.Shutdown();
  EXPECT_THAT(Take(), ElementsAre("A.Quit", "A.OnDisable", "A.OnDestroy"));
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
