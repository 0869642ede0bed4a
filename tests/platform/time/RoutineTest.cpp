// Timed routines: when each wait resumes, who owns a routine, what ends it, and stopping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"
#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The phase of the frame last entered, written by a recorder's hooks and the render callback.
std::string gPhase;
// Polled by AwaitCondition and raised by the Update hook that the Waits test installs. The fixture
// resets it, since a global would otherwise carry its value into the next test.
bool gFlag = false;

// Googletest accepts only letters, digits and underscores in parameter names, so "next frame" has
// to become "next_frame".
std::string CaseName(std::string n) {
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
}

// Gives lines such as "resumed 2/update": the text, the frame count, then the phase last entered.
// Expectations compare the whole line, so a resume in the right frame but the wrong phase still
// fails.
void Note(const std::string& what) { TheJournal().Add(what + " " + std::to_string(Time::frameCount()) + "/" + gPhase); }

class RoutineTest : public HostTest {
 protected:
  RoutineTest() {
    gPhase = "outside";
    gFlag = false;
    phases = Make("Phases");
    phases->quiet = {"Start", "Update", "LateUpdate", "FixedUpdate"};
    phases->on["FixedUpdate"] = [](Recorder&) { gPhase = "fixed"; };
    phases->on["Update"] = [](Recorder&) { gPhase = "update"; };
    phases->on["LateUpdate"] = [](Recorder&) { gPhase = "late"; };
    world.renderCallback = [] { gPhase = "render"; };
    // Back to "outside" once the frame ends, so that code run between steps, such as the first
    // part of a routine, is not noted as "render".
    world.endOfFrameCallback = [] { gPhase = "outside"; };
    // Drops the lines logged while the recorder was created (Awake and OnEnable are not quiet), so
    // a test begins with an empty journal.
    Take();
  }
  Recorder* phases;
};

// Started after frame 1, it wakes in frames 2 and 3 and ends in frame 3.
Routine TwoFrames() {
  co_await WaitForNextFrame{};
  co_await WaitForNextFrame{};
}

Routine AwaitNextFrame() {
  co_await WaitForNextFrame{};
  Note("resumed");
}
Routine AwaitSeconds() {
  co_await WaitForSeconds(0.04f);
  Note("resumed");
}
Routine AwaitRealSeconds() {
  co_await WaitForSecondsRealtime(0.04f);
  Note("resumed");
}
Routine AwaitEndOfFrame() {
  co_await WaitForEndOfFrame{};
  Note("resumed");
}
Routine AwaitFixedStep() {
  co_await WaitForFixedUpdate{};
  Note("resumed");
}
Routine AwaitCondition() {
  co_await WaitUntil([] { return gFlag; });
  Note("resumed");
}
Routine AwaitTrueCondition() {
  co_await WaitUntil([] { return true; });
  Note("resumed");
}
// Starts TwoFrames as a routine of its own, which needs an owner, and waits on its handle.
// AwaitNested awaits the body directly instead.
Routine AwaitOtherRoutine(Component* owner) {
  RoutineHandle other = owner->StartCoroutine(TwoFrames());
  co_await WaitForRoutine(other);
  Note("resumed");
}
Routine AwaitNested() {
  co_await TwoFrames();
  Note("resumed");
}

// The factory takes a component because AwaitOtherRoutine must start a second routine on it; the
// other cases ignore the argument.
struct WaitCase {
  const char* name;
  std::function<Routine(Component*)> make;
  float timeScale;
  const char* resumed;  // "frame/phase"
};
// Googletest calls this to print a parameter; without it the struct would show up as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Each routine starts between frame 1 and frame 2 (at 1/60 s frames).
TEST_P(Waits, ResumeAtTheirFrameAndPhase) {
  const WaitCase& c = GetParam();
  world.SetTimeScale(c.timeScale);
  // Replaces the fixture's Update hook, so it has to set gPhase itself.
  phases->on["Update"] = [](Recorder&) {
    gPhase = "update";
    // The condition case expects its resume in this same frame 3, so conditions must be tested
    // after the Update hooks have run.
    if (Time::frameCount() == 3) gFlag = true;
  };
  // Moves the clock off zero before the start: scaled time is then 1/60 s at scale 1 and 1/120 s
  // at half speed, the base of the sums in the case list.
  world.Step(kFrame);
  phases->StartCoroutine(c.make(phases));
  // Runs frames 2 to 9, well past the latest expected resume in frame 6, so a stray second line
  // would be caught as well.
  Steps(8);
  EXPECT_THAT(Take(), ElementsAre(std::string("resumed ") + c.resumed)) << c.name;
}

// The cases built on TwoFrames expect frame 3 because the waiter goes on in the same update phase
// in which TwoFrames ends. Real seconds ignore the scale: 3/60 is still short of 1/60 + 0.04, and
// 4/60 is past it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Waits,
    ::testing::Values(
        WaitCase{"next frame", [](Component*) { return AwaitNextFrame(); }, 1, "2/update"},
        // 1/60 + 0.04 is reached at 4/60
        WaitCase{"scaled seconds", [](Component*) { return AwaitSeconds(); }, 1, "4/update"},
        // 1/120 + 0.04 of scaled time is reached at 6/120
        WaitCase{"scaled seconds at half speed", [](Component*) { return AwaitSeconds(); }, 0.5f, "6/update"},
        WaitCase{"real seconds at half speed", [](Component*) { return AwaitRealSeconds(); }, 0.5f, "4/update"},
        WaitCase{"end of frame", [](Component*) { return AwaitEndOfFrame(); }, 1, "2/render"},
        // the first 0.02 s step completes in frame 2
        WaitCase{"fixed step", [](Component*) { return AwaitFixedStep(); }, 1, "2/fixed"},
        WaitCase{"condition", [](Component*) { return AwaitCondition(); }, 1, "3/update"},
        WaitCase{"condition already true", [](Component*) { return AwaitTrueCondition(); }, 1, "2/update"},
        WaitCase{"another routine", [](Component* o) { return AwaitOtherRoutine(o); }, 1, "3/update"},
        WaitCase{"nested routine", [](Component*) { return AwaitNested(); }, 1, "3/update"}),
    [](const ::testing::TestParamInfo<WaitCase>& p) { return CaseName(p.param.name); });

// Takes the name by value: a coroutine copies its parameters into its own frame, whereas a
// reference to a temporary would dangle after the first wait.
Routine Steps3(std::string name) {
  Note(name + " begin");
  co_await WaitForNextFrame{};
  Note(name + " middle");
  co_await WaitForNextFrame{};
  Note(name + " end");
}

// The first line is logged before a frame has been stepped, so it comes from inside
// StartCoroutine. Each wait then costs one frame, and the handle stops reporting a running routine
// once the body has returned.
TEST_F(RoutineTest, StartingRunsTheBodyUpToItsFirstWait) {
  RoutineHandle h = phases->StartCoroutine(Steps3("r"));
  EXPECT_THAT(Take(), ElementsAre("r begin 0/outside"));
  EXPECT_TRUE(h.Running());
  Steps(3);
  EXPECT_THAT(Take(), ElementsAre("r middle 1/update", "r end 2/update"));
  EXPECT_FALSE(h.Running());
}

// Has no end of its own, so something outside must finish it. It logs before it waits: one line at
// the start, then one per resume.
Routine Forever(std::string name) {
  for (;;) {
    TheJournal().Add(name);
    co_await WaitForNextFrame{};
  }
}

/// A component whose routine code lives in the component itself.
class Ticker : public Component {
 public:
  int ticks = 0;
  // The body reaches ticks through this Ticker, whichever component owns the routine, so the
  // Ticker must outlive the routine.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame{};
    }
  }
};

TEST_F(RoutineTest, RoutineBelongsToTheComponentItWasStartedOn) {
  auto* a = world.CreateObject("A")->AddComponent<Ticker>();
  Recorder* b = Make("B");
  // The code belongs to a and the ownership to b, which lets the test remove the owner while the
  // object that the body uses stays alive.
  RoutineHandle h = b->StartCoroutine(a->Tick());
  Steps(2);
  // One tick at the start and one in each of the two frames.
  EXPECT_EQ(a->ticks, 3);
  GameObject::Destroy(b);
  world.Step(kFrame);  // still resumes in the frame of the removal: the removal comes later
  Steps(3);
  EXPECT_EQ(a->ticks, 4);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(world.routines().CountRunning(), 0u);
}

struct EndCase {
  const char* name;
  std::function<void(Recorder* owner, GameObject* parent)> act;
  int ticks;  // after the action, over five more frames
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class WhatEndsARoutine : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

// The expected count tells the cases apart: 5 means the routine survived, 0 that it ended at once,
// and 1 that it ran until a deferred removal.
TEST_P(WhatEndsARoutine, OnlyDeactivationAndRemoval) {
  const EndCase& c = GetParam();
  GameObject* parent = world.CreateObject("Parent");
  Recorder* owner = Make("Owner", &parent->transform());
  owner->quiet = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
  RoutineHandle h = owner->StartCoroutine(Forever("tick"));
  world.Step(kFrame);
  // Discards the ticks from the start and from the first frame, so that counting begins at the
  // action.
  Take();
  c.act(owner, parent);
  // These three frames and the two after switching back on make up the five that the case counts.
  Steps(3);
  // Switching everything back on does not revive a routine that ended.
  if (GameObject* p = world.FindByName("Parent")) p->SetActive(true);
  for (Recorder* r : world.FindObjectsOfType<Recorder>(true)) {
    r->gameObject()->SetActive(true);
    r->SetEnabled(true);
  }
  Steps(2);
  EXPECT_EQ(TheJournal().Count("tick"), c.ticks) << c.name;
  // A routine that ticked in all five frames is the one kind that may still be running.
  EXPECT_EQ(h.Running(), c.ticks == 5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatEndsARoutine,
    ::testing::Values(EndCase{"disable", [](Recorder* o, GameObject*) { o->SetEnabled(false); }, 5},
                      EndCase{"deactivate", [](Recorder* o, GameObject*) { o->gameObject()->SetActive(false); }, 0},
                      EndCase{"deactivate parent", [](Recorder*, GameObject* p) { p->SetActive(false); }, 0},
                      // a removal executes late in the frame: the routine still resumes once before it
                      EndCase{"remove component", [](Recorder* o, GameObject*) { GameObject::Destroy(o); }, 1},
                      EndCase{"remove object", [](Recorder* o, GameObject*) { GameObject::Destroy(o->gameObject()); },
                              1},
                      EndCase{"remove parent", [](Recorder*, GameObject* p) { GameObject::Destroy(p); }, 1}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return CaseName(p.param.name); });

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
  Recorder* r = Make("Off");
  r->quiet = {"Update", "LateUpdate", "FixedUpdate"};
  r->gameObject()->SetActive(false);
  Take();
  // Creating the routine runs none of its body. The start is refused, so not even "never begin"
  // reaches the journal.
  RoutineHandle h = r->StartCoroutine(Steps3("never"));
  EXPECT_FALSE(h);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(ErrorCount(), 1);
  r->gameObject()->SetActive(true);
  Steps(3);
  // Start comes only now because the object was switched off before its first frame. The refused
  // routine is not kept for later.
  EXPECT_THAT(Take(), ElementsAre("Off.OnEnable", "Off.Start"));  // no routine lines
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  for (Recorder* r : {a, b}) r->quiet = {"Start", "Update", "LateUpdate", "FixedUpdate"};
  RoutineHandle a1 = a->StartCoroutine(Forever("a1"));
  // Two routines may share a name on one component; stopping by that name ends both.
  a->StartCoroutine(Forever("a2"), "Blink");
  a->StartCoroutine(Forever("a3"), "Blink");
  a->StartCoroutine(Forever("a4"), "Move");
  b->StartCoroutine(Forever("b1"), "Blink");
  Take();

  a->StopCoroutine(a1);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a2", "a3", "a4", "b1"));
  a->StopCoroutine("Blink");
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a4", "b1")) << "only this component's routines of that name";
  a->StartCoroutine(Forever("a5"));
  Take();
  a->StopCoroutine("");  // names only routines started with that name: unnamed ones have none
  world.Step(kFrame);
  // Resumes follow the order of starting across components, so the newest routine, a5, comes after
  // b's.
  EXPECT_THAT(Take(), ElementsAre("a4", "b1", "a5"));
  a->StopAllCoroutines();
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("b1"));
  a->StopCoroutine(a1);  // stopping twice is harmless
  a->StopCoroutine(RoutineHandle{});
}

// Deactivation ends the routine but cannot cut short the code that is running: the lines up to the
// next wait still execute, and that wait does not return.
Routine SwitchOwnObjectOff(Component* self) {
  Note("before");
  self->gameObject()->SetActive(false);
  Note("after switching off");
  co_await WaitForNextFrame{};
  Note("never");
}
Routine SwitchOffThenNest(Component* self) {
  self->gameObject()->SetActive(false);
  co_await TwoFrames();
  Note("never after nesting");
  co_await WaitForNextFrame{};
  Note("never");
}
// Switches the object off from inside the scheduler's pass. The wait that follows would be over in
// frame 7, well within the ten frames the test runs.
Routine SwitchOffLater(Component* self) {
  co_await WaitForNextFrame{};
  Note("switching off");
  self->gameObject()->SetActive(false);
  co_await WaitForSeconds(0.1f);
  Note("never");
}
Routine RemoveOwnObject(Component* self) {
  GameObject::Destroy(self->gameObject());
  for (;;) {
    Note("tick");
    co_await WaitForNextFrame{};
  }
}

TEST_F(RoutineTest, RoutineThatSwitchesItsOwnObjectOffEndsSafely) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* c = Make("C");
  for (Recorder* r : {a, b, c}) r->quiet = {"Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable"};
  Take();
  a->StartCoroutine(SwitchOwnObjectOff(a));
  b->StartCoroutine(SwitchOffThenNest(b));
  c->StartCoroutine(SwitchOffLater(c));
  // A bystander that must keep running while the other three end, one of them in the middle of a
  // pass.
  phases->StartCoroutine(Forever("other"));
  EXPECT_THAT(Take(), ElementsAre("before 0/outside", "after switching off 0/outside", "other"));
  Steps(10);
  Lines lines = Take();
  EXPECT_EQ(TheJournal().Count("never"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "never after nesting 0/outside"), 0)
      << "a routine ended by its own object's deactivation goes no further, even past a nested routine";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "switching off 1/update"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "other"), 10) << "the other routines in the pass go on";
  // Only the bystander is left.
  EXPECT_EQ(world.routines().CountRunning(), 1u);
}

// Destroy is deferred, so the routine logs at its start and again in frame 1. The removal late in
// frame 1 then runs OnDisable and OnDestroy, and frame 2 brings no further tick.
TEST_F(RoutineTest, RoutineThatRemovesItsOwnObjectRunsUntilTheRemoval) {
  Recorder* a = Make("A");
  a->quiet = {"Start", "Update", "LateUpdate", "FixedUpdate"};
  Take();
  a->StartCoroutine(RemoveOwnObject(a));
  Steps(3);
  EXPECT_THAT(Take(), ElementsAre("tick 0/outside", "tick 1/update", "A.OnDisable", "A.OnDestroy"));
  EXPECT_EQ(world.routines().CountRunning(), 0u);
}

Routine WaitFor(RoutineHandle other) {
  co_await WaitForRoutine(other);
  Note("other ended");
}

// Stopping counts as ending for a waiter. The stop falls between frames 1 and 2, and the waiter
// goes on in the update phase of frame 2.
TEST_F(RoutineTest, WaitingForARoutineThatIsStoppedResumes) {
  RoutineHandle forever = phases->StartCoroutine(Forever("f"));
  phases->StartCoroutine(WaitFor(forever));
  world.Step(kFrame);
  phases->StopCoroutine(forever);
  Take();
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("other ended 2/update"));
}

Routine Outer() {
  Note("outer begin");
  co_await Steps3("inner");
  Note("outer end");
}

// A nested body starts inside its parent's StartCoroutine call, and the parent continues in the
// frame in which it ends: "inner end" and "outer end" are both in frame 2.
TEST_F(RoutineTest, NestedRoutineRunsInlineAndBelongsToTheSameOwner) {
  Recorder* a = Make("A");
  a->quiet = {"Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable"};
  a->StartCoroutine(Outer());
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "outer begin 0/outside", "inner begin 0/outside"));
  Steps(3);
  EXPECT_THAT(Take(), ElementsAre("inner middle 1/update", "inner end 2/update", "outer end 2/update"));

  a->StartCoroutine(Outer());
  world.Step(kFrame);
  // Catches the second run while it is suspended inside the inner routine, so both levels have to
  // end.
  a->gameObject()->SetActive(false);
  Take();
  Steps(3);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(world.routines().CountRunning(), 0u) << "the nested routine ends with its owner's object";
}

}  // namespace
