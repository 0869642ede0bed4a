/*
 * Steps a local world frame by frame and checks what tweens write to their targets, which
 * callbacks they run and when they leave the manager. A tween is created with its settings open;
 * its first update after any delay reads the start value and fixes the settings, and later updates
 * write eased values until it completes, is killed or loses its target. Tests reach tweens through
 * their own handle or through the manager, by id or target. Callbacks append to a shared event
 * list, so both their order and their absence can be checked.
 */
#include <memory>

#include "TweenFixture.h"

using namespace platform;
using tweentest::kFrame;
using tweentest::TweenFixture;

namespace {

using TweenBasics = TweenFixture;

// At half time the linear tween is at 5, while out-quad gives 0.75 and so 7.5. The end values are
// compared exactly: the last update must write the end itself.
TEST_F(TweenBasics, FollowsTheEaseAndLandsExactlyOnTheEnd) {
  auto linear = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  linear->SetEase(Ease::Linear);
  auto* other = GameObject::Create("other");
  auto byDefault = Tweens::LocalMoveX(&other->transform(), 10.0f, 1.0f);  // out-quad
  Frames(30);
  EXPECT_NEAR(tr->localPosition.x, 5.0f, 1e-3f);
  EXPECT_NEAR(other->transform().localPosition.x, 7.5f, 1e-3f);
  EXPECT_NEAR(linear->Elapsed(), 0.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(tr->localPosition.x, 10.0f);
  EXPECT_EQ(other->transform().localPosition.x, 10.0f);
  EXPECT_TRUE(linear->IsComplete());
  EXPECT_FALSE(linear->IsActive());
}

TEST_F(TweenBasics, StartValueIsReadAtTheFirstUpdateAndLaterSettingsAreIgnored) {
  auto t = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  t->SetEase(Ease::Linear);
  tr->localPosition.x = 4.0f;  // moved after creation, before the first update
  Frames(1);
  // The start is 4 and the change 6, so one frame of sixty adds 0.1.
  EXPECT_NEAR(tr->localPosition.x, 4.0f + 6.0f / 60.0f, 1e-4f);
  // All of these come after the first update and must change nothing. If any took effect, the
  // tween would not be at 7 after 30 frames and finished after 60.
  t->SetEase(Ease::InQuad).SetLoops(3).SetDelay(5.0f).SetSpeedBased();
  Frames(29);
  EXPECT_NEAR(tr->localPosition.x, 7.0f, 1e-3f);
  Frames(30);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(tr->localPosition.x, 10.0f);
}

// The delay lasts 30 frames. The move to 2 happens inside it, so the tween covers 2 to 10 and
// stands at 6 half a second after the delay.
TEST_F(TweenBasics, DelayWaitsFirstAndTheStartIsReadWhenItEnds) {
  auto t = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Record("start"));
  Frames(20);
  EXPECT_EQ(tr->localPosition.x, 0.0f);
  EXPECT_FALSE(t->HasStarted());
  tr->localPosition.x = 2.0f;
  Frames(10);
  EXPECT_TRUE(t->HasStarted());
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  Frames(30);
  EXPECT_NEAR(tr->localPosition.x, 6.0f, 1e-3f);
}

TEST_F(TweenBasics, KillStopsWhereItIsAndRunsOnlyOnKill) {
  auto t = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  t->OnUpdate(Record("update")).OnComplete(Record("complete")).OnKill(Record("kill"));
  Frames(30);
  // Keeps only what happens from the kill onward; the 30 updates before it are of no interest.
  events.clear();
  float at = tr->localPosition.x;
  t->Kill();
  // A second kill and a late Complete are both ignored: one "kill" is recorded and the value stays
  // where it was.
  t->Kill();
  t->Complete();
  Frames(60);
  EXPECT_EQ(events, std::vector<std::string>{"kill"});
  EXPECT_EQ(tr->localPosition.x, at);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenBasics, CompleteJumpsToTheEndAndRunsUpdateThenComplete) {
  auto t = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  t->SetLoops(3, LoopType::Incremental).SetDelay(2.0f);
  t->OnStart(Record("start")).OnUpdate(Record("update")).OnStepComplete(Record("step"));
  t->OnComplete(Record("complete")).OnKill(Record("kill"));
  tr->localPosition.x = 1.0f;
  t->Complete();  // before its first update, in its delay: start is read now
  // Completing skips the remaining loops without reporting them, so there is no "step". Nor is
  // there a "kill", even after the Kill call further down, because the tween has already ended.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete"}));
  EXPECT_EQ(tr->localPosition.x, 28.0f);  // 1 + 3 loops of +9
  EXPECT_TRUE(t->IsComplete());
  t->Kill();
  Frames(5);
  EXPECT_EQ(events.size(), 3u);
}

// The string "7" and the number 7 are separate ids, so an operation on one must leave the tween
// with the other alone. The manager's calls return how many tweens they affected.
TEST_F(TweenBasics, IdsOfEachKindMatchOnlyTheirOwnKind) {
  auto named = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  named->SetId("7");
  auto numbered = Tweens::LocalMoveY(tr, 10.0f, 1.0f);
  numbered->SetId(7);
  auto plain = Tweens::Scale(tr, 2.0f, 1.0f);

  EXPECT_TRUE(tweens().IsTweening("7"));
  EXPECT_TRUE(tweens().IsTweening(7));
  EXPECT_FALSE(tweens().IsTweening(8));
  EXPECT_EQ(tweens().Pause(7), 1);
  EXPECT_TRUE(named->IsPlaying());
  EXPECT_FALSE(numbered->IsPlaying());
  EXPECT_EQ(tweens().Play(7), 1);
  EXPECT_EQ(tweens().Complete("7"), 1);
  EXPECT_TRUE(named->IsComplete());
  EXPECT_TRUE(numbered->IsActive());
  EXPECT_EQ(tweens().Kill(7), 1);
  EXPECT_FALSE(numbered->IsActive());
  EXPECT_FALSE(tweens().IsTweening("7"));
  EXPECT_FALSE(tweens().IsTweening(7));
  EXPECT_TRUE(plain->IsActive());
  EXPECT_EQ(tweens().Kill(0), 0);  // an untagged tween has no int id 0
}

TEST_F(TweenBasics, OperationsByTargetTouchOnlyThatTarget) {
  auto* other = GameObject::Create("other");
  auto move = Tweens::Move(tr, {5, 5}, 1.0f);
  auto scale = Tweens::Scale(tr, 3.0f, 1.0f);
  auto elsewhere = Tweens::Move(&other->transform(), {5, 5}, 1.0f);
  // The tweens were made on the transform but are found through its game object too; the calls
  // below mix both forms.
  EXPECT_EQ(tweens().Pause(obj), 2);
  Frames(10);
  EXPECT_EQ(tr->position(), Vec2(0, 0));
  EXPECT_NE(other->transform().position(), Vec2(0, 0));
  EXPECT_EQ(tweens().TotalPlaying(), 1);
  EXPECT_EQ(tweens().Play(tr), 2);
  EXPECT_EQ(tweens().TotalPlaying(), 3);
  EXPECT_TRUE(tweens().IsTweening(tr));
  EXPECT_EQ(tweens().Kill(tr), 2);
  EXPECT_FALSE(tweens().IsTweening(obj));
  EXPECT_TRUE(elsewhere->IsActive());
  // The cast selects the overload that takes a target. A null target matches nothing.
  EXPECT_EQ(tweens().Kill(static_cast<const Object*>(nullptr)), 0);
}

// A target that disappears is neither a completion nor a kill, so no callback runs. This covers a
// custom getter and setter as well as a built-in move.
TEST_F(TweenBasics, TargetGoneDropsTheTweenSilently) {
  float value = 0.0f;
  int setterCalls = 0;
  auto* holder = GameObject::Create("holder");
  auto t = Tweens::Float(
      holder, [&] { return value; },
      [&](float v) {
        value = v;
        ++setterCalls;
      },
      1.0f, 1.0f);
  t->OnComplete(Record("complete")).OnKill(Record("kill"));
  auto move = Tweens::Move(tr, {5, 5}, 1.0f);
  move->OnComplete(Record("complete")).OnKill(Record("kill"));
  Frames(5);
  GameObject::Destroy(holder);
  GameObject::Destroy(obj);
  Frames(1);  // still alive during this frame: removed at its end
  // Taken after the frame that removed the holder; from here on the setter must not be called
  // again.
  int callsAtRemoval = setterCalls;
  EXPECT_TRUE(t->TargetGone());
  Frames(2);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(t->IsComplete());
  EXPECT_EQ(setterCalls, callsAtRemoval);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens().TotalActive(), 0);
  // Completing a dropped tween must not bring its callbacks back.
  t->Complete();
  EXPECT_TRUE(events.empty());
}

// Fifteen frames give 2.5. The hundred paused frames add nothing to the elapsed time, so fifteen
// more lead to 5 and not to the end.
TEST_F(TweenBasics, PauseHoldsTimeAndPlayResumesFromThere) {
  auto t = Tweens::LocalMoveX(tr, 10.0f, 1.0f);
  t->SetEase(Ease::Linear);
  Frames(15);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  Frames(100);
  EXPECT_NEAR(tr->localPosition.x, 2.5f, 1e-3f);
  t->Play();
  Frames(15);
  EXPECT_NEAR(tr->localPosition.x, 5.0f, 1e-3f);
}

struct LoopCase {
  const char* name;
  // The value -1 means endless.
  int loops;
  LoopType type;
  int frames;
  float expectedX;
  // Counts the loops that ended within the given frames, including the last one of a finite tween.
  int expectedSteps;
  bool stillActive;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndStepCallbacks) {
  const LoopCase& c = GetParam();
  tr->localPosition.x = 2.0f;
  int steps = 0, completes = 0;
  auto t = Tweens::LocalMoveX(tr, 6.0f, 0.5f);  // change +4 per loop, 30 frames a loop
  t->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
  t->OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  Frames(c.frames);
  EXPECT_NEAR(tr->localPosition.x, c.expectedX, 1e-3f);
  EXPECT_EQ(steps, c.expectedSteps);
  EXPECT_EQ(t->IsActive(), c.stillActive);
  // OnComplete runs once for the whole tween, not once per loop.
  EXPECT_EQ(completes, c.stillActive ? 0 : 1);
}

// From 2 to 6 in 30 frames a loop. IncrementalMid stops after 2.5 loops: 2 + 2 * 4 + 2 = 12.
// ForeverIncremental after 10.5 loops: 2 + 10 * 4 + 2 = 44. An even number of yoyo loops ends back
// at the start, an odd number at the end.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoops,
                         ::testing::Values(LoopCase{"RestartMidSecondLoop", 2, LoopType::Restart, 45, 4.0f, 1, true},
                                           LoopCase{"RestartEnd", 2, LoopType::Restart, 60, 6.0f, 2, false},
                                           LoopCase{"YoyoComingBack", 2, LoopType::Yoyo, 45, 4.0f, 1, true},
                                           LoopCase{"YoyoEndsAtStart", 2, LoopType::Yoyo, 60, 2.0f, 2, false},
                                           LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 90, 6.0f, 3, false},
                                           LoopCase{"IncrementalMid", 3, LoopType::Incremental, 75, 12.0f, 2, true},
                                           LoopCase{"IncrementalEnd", 3, LoopType::Incremental, 90, 14.0f, 3, false},
                                           LoopCase{"ForeverRestart", -1, LoopType::Restart, 315, 4.0f, 10, true},
                                           LoopCase{"ForeverYoyo", -1, LoopType::Yoyo, 315, 4.0f, 10, true},
                                           LoopCase{"ForeverIncremental", -1, LoopType::Incremental, 315, 44.0f, 10,
                                                    true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenBasics, YoyoPlaysTheEaseBackwardsInTime) {
  auto t = Tweens::LocalMoveX(tr, 1.0f, 1.0f);  // out-quad
  t->SetLoops(2, LoopType::Yoyo);
  Frames(60 + 15);  // a quarter into the way back = three quarters of the way out
  // Going back replays the curve in reverse, giving 0.9375. Easing afresh towards the start would
  // give 1 - 0.4375 = 0.5625.
  EXPECT_NEAR(tr->localPosition.x, Evaluate(Ease::OutQuad, 0.75f), 1e-3f);
}

TEST_F(TweenBasics, SpeedBasedDurationIsFixedAtTheFirstUpdate) {
  auto t = Tweens::Move(tr, {6, 8}, 5.0f);  // 10 units at 5 units a second
  t->SetSpeedBased().SetEase(Ease::Linear);
  // The distance is unknown until the start value has been read, so there is no duration yet. The
  // first update then makes it 10 / 5 = 2 s.
  EXPECT_EQ(t->Duration(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(t->Duration(), 2.0f);
  Frames(59);
  EXPECT_NEAR(tr->position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(tr->position().y, 4.0f, 1e-3f);
  Frames(60);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(tr->position(), Vec2(6, 8));
}

TEST_F(TweenBasics, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesGoOn) {
  auto* other = GameObject::Create("other");
  auto scaled = Tweens::LocalMoveX(tr, 1.0f, 1.0f);
  scaled->OnStart(Record("scaled start")).OnUpdate(Record("scaled update"));
  auto unscaled = Tweens::LocalMoveX(&other->transform(), 1.0f, 1.0f);
  // SetUpdate(true) makes this tween follow unscaled time.
  unscaled->SetUpdate(true).SetEase(Ease::Linear);
  world.SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(tr->localPosition.x, 0.0f);
  // At scale 0 a scaled tween does not even start, so its start value is still unread.
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(other->transform().localPosition.x, 0.5f, 1e-3f);
  world.SetTimeScale(0.5f);
  Frames(30);
  // Thirty frames at half speed are 0.25 s. The unscaled tween has had 60 full frames by then,
  // enough for its one second.
  EXPECT_NEAR(scaled->Elapsed(), 0.25f, 1e-4f);
  EXPECT_FALSE(unscaled->IsActive());
}

TEST_F(TweenBasics, ZeroDurationEndsAtTheFirstUpdate) {
  auto t = Tweens::LocalMoveX(tr, 3.0f, 0.0f);
  t->OnComplete(Record("complete"));
  Frames(1);
  EXPECT_EQ(tr->localPosition.x, 3.0f);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenBasics, TweensMadeDuringAPassStartWithTheNextPass) {
  TweenPtr follower, lateFollower;
  // With a duration of zero it completes in the first pass, so its callback creates the two new
  // tweens while that pass is running.
  auto first = Tweens::LocalMoveX(tr, 1.0f, 0.0f);
  first->OnComplete([&] {
    follower = Tweens::LocalMoveY(tr, 1.0f, 0.0f);
    lateFollower = Tweens::Scale(tr, 2.0f, 0.0f);
    lateFollower->SetLate(true);
  });
  Frames(1);
  // The checks below dereference both pointers, so the test must stop here if the callback did not
  // run.
  ASSERT_TRUE(follower && lateFollower);
  EXPECT_FALSE(follower->HasStarted());     // the next non-late pass is next frame
  EXPECT_TRUE(lateFollower->IsComplete());  // the late pass of this frame came next
  EXPECT_EQ(tr->localPosition.y, 0.0f);
  Frames(1);
  EXPECT_EQ(tr->localPosition.y, 1.0f);
}

// The tween on b was created after the first one and is still due when it is killed. It must not
// update any more, and its OnKill is held back until the pass has also updated c.
TEST_F(TweenBasics, KillsDuringAPassStopAtOnceAndReportAtTheEnd) {
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c");
  TweenPtr tb, tc;
  auto ta = Tweens::LocalMoveX(tr, 1.0f, 1.0f);
  ta->OnUpdate([&] {
    events.push_back("a update");
    if (tweens().Kill(b) != 1) events.push_back("b not found");
    // The kill counts at once: queries later in the same pass no longer find the tween.
    if (tweens().IsTweening(b)) events.push_back("b still tweening");
  });
  tb = Tweens::LocalMoveX(&b->transform(), 1.0f, 1.0f);
  tb->OnUpdate(Record("b update")).OnKill(Record("b kill"));
  tc = Tweens::LocalMoveX(&c->transform(), 1.0f, 1.0f);
  tc->OnUpdate(Record("c update"));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a update", "c update", "b kill"}));
  EXPECT_EQ(b->transform().localPosition.x, 0.0f);
}

TEST_F(TweenBasics, LateTweensRunAfterTheLateHooks) {
  struct Probe : Component {
    Transform* watched = nullptr;
    float seenInLate = -1.0f;
    void LateUpdate() override { seenInLate = watched->localPosition.x; }
  };
  auto* probe = obj->AddComponent<Probe>();
  probe->watched = tr;
  Frames(1);  // the probe's first-frame hook
  auto t = Tweens::LocalMoveX(tr, 1.0f, 1.0f);
  t->SetLate(true).SetEase(Ease::Linear);
  Frames(1);
  // The hook runs before the late pass, so it sees the value of the frame before: still 0 here,
  // and 1/60 one frame later.
  EXPECT_EQ(probe->seenInLate, 0.0f);
  EXPECT_GT(tr->localPosition.x, 0.0f);
  Frames(1);
  EXPECT_NEAR(probe->seenInLate, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenBasics, FinishedTweensLeaveTheManager) {
  // Weak pointers do not keep the tweens alive, so they expire only if the manager has let go of
  // them.
  std::vector<std::weak_ptr<Tween>> made;
  for (int i = 0; i < 1000; ++i) {
    auto* o = GameObject::Create("o");
    // The durations run from 0 to 0.45 s in ten steps; after two frames only those of zero length
    // are done.
    auto t = Tweens::Move(&o->transform(), {static_cast<float>(i), 1.0f}, (i % 10) * 0.05f);
    if (i % 3 == 0) t->SetLoops(-1, LoopType::Yoyo);
    made.push_back(t);
  }
  Frames(2);
  // There are 334 multiples of 3 below 1000. Of the 666 finite tweens, 66 have zero duration and
  // are finished, which leaves 600.
  EXPECT_EQ(tweens().TotalPlaying(), 334 + 600);  // endless ones plus those not yet done
  tweens().KillAll();
  Frames(40);
  EXPECT_EQ(tweens().HeldCount(), 0u);
  for (auto& w : made) EXPECT_TRUE(w.expired());
}

TEST_F(TweenBasics, BadInputNeverCrashesOrWritesNaN) {
  // A null target still gives a handle that can be chained; the tween is merely inactive and its
  // callbacks do not run.
  auto none = Tweens::Move(nullptr, {1, 1}, 1.0f);
  none->SetEase(Ease::Linear).SetLoops(3).OnComplete(Record("complete"));
  none->Complete();
  EXPECT_FALSE(none->IsActive());
  EXPECT_FALSE(Log::Warnings().empty());

  // A target value that is not a number ends the tween without reaching the transform.
  auto nan = Tweens::Move(tr, {std::nanf(""), 1.0f}, 1.0f);
  // A negative duration acts like zero, and so does the NaN speed below: both tweens jump to their
  // end value.
  auto negative = Tweens::Scale(tr, 2.0f, -4.0f);
  auto badSpeed = Tweens::LocalMoveY(tr, 2.0f, std::nanf(""));
  badSpeed->SetSpeedBased();
  Frames(2);
  EXPECT_FALSE(nan->IsActive());
  EXPECT_TRUE(IsFinite(tr->position()));
  EXPECT_EQ(tr->localScale, Vec2(2, 2));
  EXPECT_EQ(tr->localPosition.y, 2.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenBasics, ACallbackMayReplaceItself) {
  auto t = Tweens::LocalMoveX(tr, 1.0f, 1.0f);
  auto big = std::make_shared<std::string>("first");  // a capture that lives on the heap
  // Captures the raw pointer because a shared one would make the tween own itself through its
  // callback and never be freed.
  t->OnUpdate([this, t = t.get(), big] {
    events.push_back(*big);
    // Replaces the closure that is running at this moment. The new one takes over with the next
    // update, hence "second" in frame 2.
    t->OnUpdate(Record("second"));
    events.push_back(*big + " again");  // still safe: the running closure is kept alive
  });
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "first again", "second"}));
}

TEST_F(TweenBasics, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  auto t = Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // Frame 29 is at 0.483 s, and frame 30 reaches the 0.5 s.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenBasics, AnOutlivingHandleIsInertOnceTheWorldIsGone) {
  // Declared outside the block so that the handle outlives the inner world.
  TweenPtr t;
  {
    World inner;
    auto* o = GameObject::Create("o");
    t = Tweens::Move(&o->transform(), {1, 1}, 1.0f);
    t->OnKill(Record("kill"));
  }
  EXPECT_FALSE(t->IsActive());
  t->Kill();
  t->Complete();
  // Neither the end of the world nor the later calls may run OnKill.
  EXPECT_TRUE(events.empty());
}

}  // namespace
