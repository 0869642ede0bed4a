/*
 * Checks how clips are sampled and how an Animator and an AnimationPlayer apply them to objects
 * while a World is stepped at 1/60 s. A clip holds tracks, each aimed at a property of an object
 * found by its path from the animated one; an Animator picks the clip through states, bool
 * parameters and transitions, while a player runs a single clip. Most expected numbers rest on one
 * rule: the first step after a start or a state change shows time 0, so n steps cover n - 1 frames
 * of time. Warnings are cleared before each fixture test, which lets the tests count them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The plainest possible target for colour tracks. It starts white, so a channel that no track
// writes can be recognised by its value of 1.
struct Tint : Component, Tintable {
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};
// Target for Alpha tracks, kept apart from Tint so that a test can put both on one object and see
// which of them is written.
struct Fade : Component, Fadable {
  float alpha = 1.0f;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

// Counts matching messages instead of just finding one, because the tests want to know that a
// repeated mistake is reported once.
size_t WarningsContaining(const std::string& text) {
  auto& w = Log::Warnings();
  return static_cast<size_t>(
      std::count_if(w.begin(), w.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; }));
}

struct AnimFixture : ::testing::Test {
  World world;
  void SetUp() override { Log::ClearWarnings(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
};

TEST(AnimationTrack, EvaluatesLinearlyOrStepwiseAndClampsOutsideItsKeys) {
  AnimationClip clip("c", 2.0f, false);
  // The keys are out of order and two share time 1. They are sorted by time with equal ones kept
  // in the given order, which makes a jump: 0.999 gives 9.99 on the way to 10, while 1.5 lies
  // halfway from 20 to 0 and gives 10.
  clip.AddTrack("", AnimationProperty::LocalPositionX, {{1.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 20.0f}, {2.0f, 0.0f}});
  clip.AddTrack("", AnimationProperty::Active, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  // Constant holds the value of the last key reached: 0 at time 0.5, and 4 from time 1 on.
  clip.AddTrack("", AnimationProperty::LocalPositionY, {{0.0f, 0.0f}, {1.0f, 4.0f}}, KeyInterpolation::Constant);
  const AnimationTrack& x = clip.tracks[0];
  const AnimationTrack& active = clip.tracks[1];
  const AnimationTrack& y = clip.tracks[2];
  struct Case {
    float t, x, active, y;
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 1.0f, 0.0f}, {0.5f, 5.0f, 1.0f, 0.0f}, {0.999f, 9.99f, 1.0f, 0.0f},
      {1.5f, 10.0f, 0.0f, 4.0f}, {3.0f, 0.0f, 0.0f, 4.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(x.Evaluate(c.t), c.x, 1e-3f) << c.t;
    EXPECT_EQ(active.Evaluate(c.t), c.active) << "Active holds each key by default, t=" << c.t;
    EXPECT_EQ(y.Evaluate(c.t), c.y) << c.t;
  }
  // A track without keys has nothing to sample and gives 0.
  EXPECT_EQ(AnimationTrack{}.Evaluate(1.0f), 0.0f);

  // Loop wrap and clamping of clip time; length 0 means the last key's time.
  EXPECT_NEAR(clip.ClipTime(2.5f), 2.0f, 1e-6f);
  clip.loop = true;
  // With a length of 2, 4.5 wraps to 0.5, and -0.5 wraps forward to 1.5 instead of staying
  // negative.
  EXPECT_NEAR(clip.ClipTime(4.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(clip.ClipTime(-0.5f), 1.5f, 1e-5f);
  // No length and no keys make the duration 0. A looping clip must then answer 0, as there is no
  // length to wrap by.
  AnimationClip open("open", 0.0f, true);
  EXPECT_EQ(open.Duration(), 0.0f);
  EXPECT_EQ(open.ClipTime(3.0f), 0.0f);
  open.AddTrack("", AnimationProperty::LocalScaleX, {{0.0f, 1.0f}, {0.75f, 2.0f}});
  EXPECT_FLOAT_EQ(open.Duration(), 0.75f);
}

// Fixture with a four-state machine in which the x position tells the states apart: Idle runs from
// 0 to 1, Fly from 5 to 6, Hit from -1 to -2, and Die stays at 100. One number therefore shows
// both the state and the time within it.
struct SpiderMachine : AnimFixture {
  GameObject* spider = nullptr;
  Animator* animator = nullptr;

  void Build(AnimationUpdateMode mode = AnimationUpdateMode::Normal) {
    auto idle = Clip("Idle", 1.0f, true);
    idle->AddTrack("", AnimationProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto fly = Clip("Fly", 1.0f, true);
    fly->AddTrack("", AnimationProperty::LocalPositionX, {{0.0f, 5.0f}, {1.0f, 6.0f}});
    auto hit = Clip("Hit", 0.5f, false);
    hit->AddTrack("", AnimationProperty::LocalPositionX, {{0.0f, -1.0f}, {0.5f, -2.0f}});
    auto die = Clip("Die", 1.0f, false);
    die->AddTrack("", AnimationProperty::LocalPositionX, {{0.0f, 100.0f}});
    auto c = std::make_shared<AnimatorController>();
    // The last argument is the state's speed, so the one-second Die clip is over after half a
    // second.
    c->AddState("Idle", idle).AddState("Fly", fly).AddState("Hit", hit).AddState("Die", die, 2.0f);
    c->AddBool("flying").AddBool("dead");
    c->AddTransition("Idle", "Fly", {{"flying", true}});
    c->AddTransition("Fly", "Idle", {{"flying", false}});
    // No conditions, but the exit-time flag is set: Hit goes back to Idle once its clip has ended.
    c->AddTransition("Hit", "Idle", {}, true);
    // An empty source name makes this a transition from any state.
    c->AddTransition("", "Die", {{"dead", true}});
    c->defaultState = "Idle";
    spider = GameObject::Create("Spider");
    // The callback sets the controller before the component is enabled, so the default state is
    // already entered when AddComponent returns.
    animator = spider->AddComponent<Animator>([&](Animator& a) {
      a.controller = c;
      a.updateMode = mode;
    });
  }
  float X() const { return spider->transform().localPosition.x; }
};

TEST_F(SpiderMachine, BoolParametersDriveTransitionsAndTheNewStateShowsAtOnce) {
  Build();
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "default state entered on enable";
  Steps(1);
  EXPECT_NEAR(X(), 0.0f, 1e-5f) << "a state entered since the last step shows its start";
  // The step before showed time 0, so these 30 bring the state to 30/60 = 0.5 s, and x with it.
  Steps(30);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);

  animator->SetBool("flying", true);
  EXPECT_TRUE(animator->GetBool("flying"));
  // The transition and the first pose of Fly happen in the same step: x jumps to 5 with no frame
  // of Idle in between. Six more steps then add 0.1.
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Fly");
  EXPECT_NEAR(X(), 5.0f, 1e-5f);
  Steps(6);
  EXPECT_NEAR(X(), 5.1f, 1e-3f);
  animator->SetBool("flying", false);
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  // Any-state transition (never re-entering itself), with a state speed of 2.
  animator->SetBool("dead", true);
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Die");
  // Twenty steps at speed 2 make 0.667 s. The dead parameter is still true, so a transition back
  // into Die would keep this time near 0.
  Steps(20);
  EXPECT_NEAR(animator->StateTime(), 20 * kDt * 2.0f, 1e-4f) << "Die was not restarted every frame";
  // Thirty steps at speed 2 reach exactly 1 s, the end of the clip; the state stays Die and holds
  // its pose.
  Steps(10);
  EXPECT_FALSE(animator->IsPlaying()) << "a non-looping clip ended (1 s at speed 2)";
  EXPECT_EQ(X(), 100.0f);
}

TEST_F(SpiderMachine, ExitTimeWaitsForTheClipEndAndPlayRestarts) {
  Build();
  Steps(10);
  // Play changes the state at once, but the pose is written by the next step.
  animator->Play("Hit");
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  Steps(1);
  EXPECT_NEAR(X(), -1.0f, 1e-5f);
  Steps(27);  // 0.45 s into Hit
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  EXPECT_TRUE(animator->IsPlaying());
  // Hit moves by -1 in 0.5 s, so 0.45 s gives -1 - 0.9 = -1.9.
  EXPECT_NEAR(X(), -1.9f, 1e-3f);
  animator->Play("Hit");  // restart from the top
  Steps(1);
  EXPECT_NEAR(X(), -1.0f, 1e-5f);
  // 28 frames are 0.467 s, still inside the clip. Had the second Play not restarted it, Hit would
  // have ended long before.
  Steps(28);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  Steps(4);  // past 0.5 s
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(SpiderMachine, UnknownNamesWarnOnceAndChangeNothing) {
  Build();
  Steps(5);
  for (int i = 0; i < 3; ++i) {
    animator->Play("Jump");
    // Setting and reading the unknown name three times makes six accesses, which must share a
    // single warning.
    animator->SetBool("jumping", true);
    EXPECT_FALSE(animator->GetBool("jumping"));
  }
  Steps(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  // Six steps in all, the first of which showed time 0. The failed Play calls did not restart
  // Idle, or the time would be close to 0.
  EXPECT_NEAR(animator->StateTime(), 5 * kDt, 1e-5f);
  EXPECT_EQ(WarningsContaining("\"Jump\""), 1u);
  EXPECT_EQ(WarningsContaining("\"jumping\""), 1u);
}

TEST_F(AnimFixture, TimeScaleZeroStopsScaledMachinesButNotUnscaledOnes) {
  auto clip = Clip("Pulse", 1.0f, true);
  clip->AddTrack("", AnimationProperty::LocalScaleX, {{0.0f, 1.0f}, {1.0f, 2.0f}});
  // No default state is named here, and the animators still begin in Pulse, the first state added.
  auto controller = std::make_shared<AnimatorController>();
  // Other has no clip; a state like that can still be entered.
  controller->AddState("Pulse", clip).AddBool("go").AddState("Other", nullptr);
  controller->AddTransition("Pulse", "Other", {{"go", true}});
  // Both animators share one controller and clip, while state, time and parameters belong to each
  // animator: "go" is later set on the scaled one, and the other stays in Pulse.
  auto make = [&](const char* name, AnimationUpdateMode mode) {
    return GameObject::Create(name)->AddComponent<Animator>([&](Animator& a) {
      a.controller = controller;
      a.updateMode = mode;
    });
  };
  Animator* scaled = make("Scaled", AnimationUpdateMode::Normal);
  Animator* unscaled = make("Unscaled", AnimationUpdateMode::UnscaledTime);
  AnimationPlayer* player = GameObject::Create("Player")->AddComponent<AnimationPlayer>([&](AnimationPlayer& p) {
    p.clip = clip;
    p.updateMode = AnimationUpdateMode::UnscaledTime;
  });
  Steps(7);  // the first shows time 0: 6 frames of time
  world.SetTimeScale(0.0f);
  scaled->SetBool("go", true);
  // The 25 frozen frames count for the unscaled machines alone, which reach 6 + 25 = 31 frames. As
  // the scale goes from 1 to 2 in one second, it equals 1 plus the time.
  Steps(25);
  EXPECT_NEAR(scaled->StateTime(), 6 * kDt, 1e-5f);
  EXPECT_EQ(scaled->CurrentStateName(), "Pulse") << "no transitions while frozen";
  EXPECT_NEAR(scaled->gameObject()->transform().localScale.x, 1.0f + 6 * kDt, 1e-4f);
  EXPECT_NEAR(unscaled->StateTime(), 31 * kDt, 1e-4f);
  EXPECT_NEAR(unscaled->gameObject()->transform().localScale.x, 1.0f + 31 * kDt, 1e-3f);
  EXPECT_NEAR(player->gameObject()->transform().localScale.x, 1.0f + 31 * kDt, 1e-3f);
  world.SetTimeScale(0.5f);
  // The parameter set during the freeze was kept, and the transition happens once scaled time
  // moves again.
  Steps(2);
  EXPECT_EQ(scaled->CurrentStateName(), "Other");
}

TEST_F(AnimFixture, TracksReachChildPathsColourAlphaAndActiveFlags) {
  GameObject* spider = GameObject::Create("Spider");
  GameObject* body = GameObject::Create("Body", &spider->transform());
  GameObject* eye = GameObject::Create("Eye", &body->transform());
  GameObject* panel = GameObject::Create("Panel", &spider->transform());
  Tint* bodyTint = body->AddComponent<Tint>();
  Tint* eyeTint = eye->AddComponent<Tint>();
  panel->AddComponent<Tint>();
  Fade* panelFade = panel->AddComponent<Fade>();

  auto clip = Clip("Blink", 1.0f, false);
  // Paths start below the object that owns the player, with a slash between levels. One track
  // names a child that does not exist, which must not stop the others from being applied.
  clip->AddTrack("Body/Eye", AnimationProperty::LocalScaleY, {{0.0f, 1.0f}, {1.0f, 0.0f}})
      .AddTrack("Body/Eye", AnimationProperty::Alpha, {{0.0f, 1.0f}, {1.0f, 0.5f}})
      .AddTrack("Body", AnimationProperty::ColorR, {{0.0f, 1.0f}, {1.0f, 0.0f}})
      .AddTrack("Body", AnimationProperty::ColorA, {{0.0f, 1.0f}, {1.0f, 0.0f}})
      .AddTrack("Body", AnimationProperty::LocalRotation, {{0.0f, 0.0f}, {1.0f, 90.0f}})
      .AddTrack("Panel", AnimationProperty::Alpha, {{0.0f, 0.0f}, {1.0f, 1.0f}})
      .AddTrack("Body/Eye", AnimationProperty::Active, {{0.0f, 1.0f}, {0.25f, 0.0f}, {0.75f, 1.0f}})
      .AddTrack("Body/Missing", AnimationProperty::LocalPositionX, {{0.0f, 3.0f}})
      .AddTrack("", AnimationProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 2.0f}});
  AnimationPlayer* player = spider->AddComponent<AnimationPlayer>([&](AnimationPlayer& p) { p.clip = clip; });
  EXPECT_TRUE(player->isPlaying()) << "plays automatically on enable";

  // The first step shows time 0, leaving 30 frames of time. Halfway through, Eye's alpha from 1 to
  // 0.5 is 0.75 and Body's rotation from 0 to 90 is 45.
  Steps(31);  // 0.5 s
  EXPECT_NEAR(eye->transform().localScale.y, 0.5f, 1e-3f);
  EXPECT_NEAR(eyeTint->color.a, 0.75f, 1e-3f) << "no Fadable: the Tintable's alpha";
  EXPECT_NEAR(bodyTint->color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(bodyTint->color.a, 0.5f, 1e-3f);
  EXPECT_EQ(bodyTint->color.g, 1.0f) << "untouched channels stay";
  EXPECT_NEAR(body->transform().localRotation, 45.0f, 1e-2f);
  EXPECT_NEAR(panelFade->alpha, 0.5f, 1e-3f) << "a Fadable wins over the Tintable";
  EXPECT_EQ(panel->GetComponent<Tint>()->color.a, 1.0f);
  EXPECT_FALSE(eye->activeSelf()) << "off between 0.25 and 0.75 s";
  EXPECT_NEAR(spider->transform().localPosition.x, 1.0f, 1e-3f) << "the root path \"\"";

  // The Active track switched Eye off itself, so the lookup has to find inactive children too, or
  // the key at 0.75 s could not bring it back.
  Steps(20);  // 0.833 s: the inactive child is found and switched back on
  EXPECT_TRUE(eye->activeInHierarchy());
  // 70 frames are 1.167 s, beyond the one-second clip, so the values stay at their last keys.
  Steps(20);  // past the end: holds the last frame and stops
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(eye->transform().localScale.y, 0.0f, 1e-5f);
  EXPECT_EQ(WarningsContaining("Body/Missing"), 1u);

  // Play after the end starts again from time 0, which puts Eye's scale back to 1.
  player->Play();
  Steps(1);
  EXPECT_NEAR(eye->transform().localScale.y, 1.0f, 1e-5f);
  player->Stop();
  // A clip still running would have brought the scale down to about 0.917 in these five frames.
  Steps(5);
  EXPECT_NEAR(eye->transform().localScale.y, 1.0f, 1e-5f) << "stopped: the pose stays";
}

TEST_F(AnimFixture, MachinesAdvanceInCreationOrderAndOnlyWhileEnabledAndActive) {
  GameObject* target = GameObject::Create("Target");
  // Makes a clip with a single key, so that the x of Target names the machine that wrote last.
  auto write = [&](float value) {
    auto c = Clip("Write", 1.0f, true);
    c->AddTrack("Target", AnimationProperty::LocalPositionX, {{0.0f, value}});
    return c;
  };
  GameObject* holder = GameObject::Create("Holder");
  // The path "Target" is looked up from the holder that carries the machines, so the target has to
  // be its child.
  target->transform().SetParent(&holder->transform());
  AnimationPlayer* first = holder->AddComponent<AnimationPlayer>([&](AnimationPlayer& p) { p.clip = write(1.0f); });
  AnimationPlayer* second = holder->AddComponent<AnimationPlayer>([&](AnimationPlayer& p) { p.clip = write(2.0f); });
  Steps(1);
  EXPECT_EQ(target->transform().localPosition.x, 2.0f) << "the later-created machine writes last";
  first->SetEnabled(false);
  first->SetEnabled(true);  // re-registering keeps creation order
  Steps(1);
  EXPECT_EQ(target->transform().localPosition.x, 2.0f);
  second->SetEnabled(false);
  // With the second machine off, the value of the first is no longer overwritten and shows.
  Steps(1);
  EXPECT_EQ(target->transform().localPosition.x, 1.0f);
  holder->SetActive(false);
  // Set by hand after the holder is switched off; any machine still running would replace the 7.
  target->transform().localPosition.x = 7.0f;
  Steps(3);
  EXPECT_EQ(target->transform().localPosition.x, 7.0f);
  // The first machine ran in three steps but counts one frame: neither its very first step nor the
  // one after it was re-enabled moved the time.
  EXPECT_NEAR(first->time(), 1 * kDt, 1e-6f);
}

}  // namespace
