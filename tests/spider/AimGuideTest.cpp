/*
 * Drives two aiming guides, one that draws around the spider and one that draws the drag itself,
 * with made-up pointer events, and checks the line, the arrow and the circle mark they control.
 * The shared scene builds the camera, spider, circle and arrow first; a guide is then added and is
 * handed nothing but the arrow. Pointer events are queued in world coordinates, converted to
 * screen points, and the results are read after the world steps. A gesture therefore always runs
 * as push, step, check, and two events pushed before one step fall in the same frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "spider/LineMouseMoving.h"
#include "spider/TrajectoryCircle.h"
#include "spider/TrajectoryLine_Moving.h"

using game::LineMouseMoving;
using game::TrajectoryCircle;
using game::TrajectoryLine_Moving;
using platform::Animator;
using platform::AnimatorController;
using platform::Camera;
using platform::GameObject;
using platform::LineRenderer;
using platform::PointerEvent;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kTol = 1e-3f;

// Compares per axis and does not stop the test. The tolerance leaves room for float rounding,
// since pointer positions go from world to screen and the results are compared in world units
// again.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// Angle difference in degrees, folded into [0, 180].
float AngleGap(float a, float b) { return std::fabs(platform::DeltaAngle(a, b)); }

// A fixed camera, the spider, the circle mark and an arrow; each guide test adds its guide.
struct GuideScene : ::testing::Test {
  World world;
  Camera* cam = nullptr;
  GameObject* spider = nullptr;
  GameObject* circle = nullptr;
  GameObject* arrow = nullptr;
  const Vec2 spiderPos{0.5f, -1.0f};

  // These objects must exist before a guide is added, because the tests expect the guide to hold
  // the camera, spider and circle without being given them.
  void SetUp() override {
    GameObject* fixed = GameObject::Create("Camera_Static");
    fixed->tag = "Camera_Static";
    fixed->transform().localPosition = {0.3f, 0.2f};  // off the origin, so the conversion matters
    cam = fixed->AddComponent<Camera>();
    cam->orthographicSize = 4.8f;
    spider = GameObject::Create("Spider");
    spider->tag = "Spider";
    spider->transform().localPosition = spiderPos;
    circle = GameObject::Create("TrajectoryCircle");
    circle->tag = "TrajectoryCircle";
    circle->AddComponent<TrajectoryCircle>();
    // Starts away from the origin, so a later check for (0, 0) proves that the circle was really
    // moved there.
    circle->transform().localPosition = {3, 3};
    arrow = GameObject::Create("Strelica");
  }

  void Push(PointerEvent::Type type, Vec2 worldPoint) { world.input().Push(type, cam->WorldToScreenPoint(worldPoint)); }
  void Step() { world.Step(kDt); }
};

struct TrajectoryGuide : GuideScene {
  TrajectoryLine_Moving* guide = nullptr;
  LineRenderer* lr = nullptr;

  // Called from the test body and not from SetUp, so that a test can choose whether the guide's
  // object has an Animator. The LineRenderer and the Animator are added before the guide.
  void MakeGuide(bool withAnimator = false) {
    GameObject* obj = GameObject::Create("TrajectoryLine");
    lr = obj->AddComponent<LineRenderer>();
    if (withAnimator) {
      auto controller = std::make_shared<AnimatorController>();
      controller->AddState("TrajectoryLineExplain", nullptr).AddState("TrajectoryLineExplainEnd", nullptr);
      obj->AddComponent<Animator>([&](Animator& a) { a.controller = controller; });
    }
    guide = obj->AddComponent<TrajectoryLine_Moving>([&](TrajectoryLine_Moving& g) { g.strelica = arrow; });
  }

  // Press at `from`, drag to `from - aim` (the aim vector is press minus pointer).
  void Drag(Vec2 from, Vec2 aim) {
    // Drag({1, 2}, {0, 10}) presses at (1, 2) and moves to (1, -8): pulling down aims up. Press
    // and move get a frame each, and the button stays down, so the caller has to push the release.
    Push(PointerEvent::Type::Down, from);
    Step();
    Push(PointerEvent::Type::Move, from - aim);
    Step();
  }
};

// No step runs before the checks, so all this must be done by the time the guide has been added.
// The line still has two points here and the arrow alone shows the hidden state; after a release
// the line has none.
TEST_F(TrajectoryGuide, FindsItsMarksAndStartsHidden) {
  MakeGuide();
  EXPECT_EQ(guide->lr.get(), lr);
  EXPECT_EQ(guide->player.get(), spider);
  EXPECT_EQ(guide->staticCam.get(), cam);
  EXPECT_EQ(guide->trajectoryCircle.get(), circle);
  EXPECT_EQ(lr->positionCount(), 2);
  EXPECT_FALSE(arrow->activeSelf());
  ExpectNear(circle->transform().position(), {0, 0}, "circle");
}

TEST_F(TrajectoryGuide, LineIsCappedBehindAndInFrontOfTheSpider) {
  // Both numbers are distances from the spider along the aim. Behind it the line is as long as the
  // drag, up to 1.7; in front it is 0.75 of the drag, up to 3.8. A drag of 3 gives 1.7 behind
  // (capped) and 2.25 in front; a drag of 10 would give 7.5 in front and is cut to 3.8.
  struct Case {
    const char* name;
    Vec2 aim;
    float back;
    float front;
  };
  const Case cases[] = {
      {"drag 1 to the right", {1, 0}, 1.0f, 0.75f},
      {"drag 10 upwards", {0, 10}, 1.7f, 3.8f},
      {"drag 10 down-left", {-6, -8}, 1.7f, 3.8f},
      {"drag 3: back capped, front not", {0, -3}, 1.7f, 2.25f},
  };
  MakeGuide();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The press is well away from the spider, while the expected ends are measured from the
    // spider: just the difference between press and pointer may count, not where the press was.
    Drag({1.0f, 2.0f}, c.aim);
    const Vec2 dir = c.aim.Normalized();
    const Vec2 p0 = spiderPos - dir * c.back;
    const Vec2 p1 = spiderPos + dir * c.front;
    ASSERT_EQ(lr->positionCount(), 2);
    ExpectNear(lr->GetPosition(0), p0, "behind");
    ExpectNear(lr->GetPosition(1), p1, "in front");
    ExpectNear(arrow->transform().position(), p1, "arrow at the front end");
    // The circle lies half the line's length past its front end. For the drag of 1 to the right
    // the line runs from (-0.5, -1) to (1.25, -1), so the circle is at (2.125, -1).
    ExpectNear(circle->transform().position(), p1 + (p1 - p0) * 0.5f, "circle beyond the front");
    EXPECT_TRUE(arrow->activeSelf());
    // At rotation 0 the arrow points up, hence the 90 degrees taken off: an aim to the right needs
    // -90. The gap is folded because the same direction can be reported a full turn apart, such as
    // -216.87 and 143.13 for the down-left case.
    EXPECT_LT(AngleGap(arrow->transform().rotation(), std::atan2(dir.y, dir.x) * platform::kRad2Deg - 90.0f), 0.01f);
    ExpectNear(arrow->transform().up(), dir, "arrow's up axis along the aim");
    Push(PointerEvent::Type::Up, Vec2{1.0f, 2.0f} - c.aim);
    Step();
    // The release empties the line, and the next case expects two points again, so a new press has
    // to restore them.
    EXPECT_EQ(lr->positionCount(), 0);
    EXPECT_FALSE(arrow->activeSelf());
    ExpectNear(circle->transform().position(), {0, 0}, "circle back home");
  }
}

TEST_F(TrajectoryGuide, PressAndReleaseInOneFrameEndsHidden) {
  MakeGuide();
  Push(PointerEvent::Type::Down, {1, 1});
  Push(PointerEvent::Type::Up, {0, 0});
  Step();
  EXPECT_EQ(lr->positionCount(), 0);
  EXPECT_FALSE(arrow->activeSelf());
  ExpectNear(circle->transform().position(), {0, 0}, "circle");
  // A second frame without input makes sure that nothing is drawn late.
  Step();
  EXPECT_EQ(lr->positionCount(), 0);
}

TEST_F(TrajectoryGuide, WithTheSpiderGoneItKeepsItsLastDrawingAndIgnoresThePointer) {
  MakeGuide();
  Drag({0, 0}, {0, 2});
  // A copy, so that it can be compared with the live points after the later frames.
  const std::vector<Vec2> drawn = lr->positions();
  const Vec2 circleAt = circle->transform().position();
  GameObject::Destroy(spider);
  Step();
  Push(PointerEvent::Type::Move, {3, 3});
  Step();
  // With the spider present this release would empty the line and hide the arrow; here both must
  // stay as they were.
  Push(PointerEvent::Type::Up, {3, 3});
  Step();
  Push(PointerEvent::Type::Down, {-2, 1});
  Step();
  EXPECT_EQ(lr->positions(), drawn);
  ExpectNear(circle->transform().position(), circleAt, "circle");
  EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(TrajectoryGuide, DemonstrationDrawsStoredPointsUntilThePlayerPresses) {
  MakeGuide(/*withAnimator=*/true);
  // Sets the demonstration up by hand: start minus end is the aim, as in a real drag, so a length
  // of 1 gives a front end 0.75 from the spider.
  guide->isExplaining = true;
  guide->startMousePos = {0, 0};
  guide->endMousePos = {-1, 0};  // aim (1, 0)
  Step();
  Step();
  EXPECT_TRUE(arrow->activeSelf());
  ExpectNear(lr->GetPosition(1), spiderPos + Vec2{0.75f, 0}, "demonstration front");

  Drag({0, 0}, {0, 1});  // the player aims up
  EXPECT_EQ(guide->GetComponent<Animator>()->CurrentStateName(), "TrajectoryLineExplainEnd");
  EXPECT_FALSE(guide->isExplaining);
  ExpectNear(lr->GetPosition(1), spiderPos + Vec2{0, 0.75f}, "player's own front");
  Push(PointerEvent::Type::Up, {0, -1});
  Step();
  // The line is still empty a frame after the release, so the demonstration does not start again
  // once the player has taken over.
  Step();
  EXPECT_EQ(lr->positionCount(), 0);
  EXPECT_FALSE(arrow->activeSelf());
}

struct MouseGuide : GuideScene {
  LineMouseMoving* guide = nullptr;
  LineRenderer* lr = nullptr;
  void SetUp() override {
    GuideScene::SetUp();
    GameObject* obj = GameObject::Create("LineMouse");
    lr = obj->AddComponent<LineRenderer>();
    guide = obj->AddComponent<LineMouseMoving>([&](LineMouseMoving& g) { g.strelica = arrow; });
  }
};

// Unlike the other guide, this one has no caps and no offset to the spider: the line's ends are
// the press and the pointer themselves. In the second case the aim is (0, -3), which gives -180
// degrees, and the folded gap accepts 180 as equal.
TEST_F(MouseGuide, DrawsTheRawDragWithTheArrowAtThePressPoint) {
  EXPECT_EQ(guide->staticCam.get(), cam);
  EXPECT_EQ(guide->trajectoryCircle.get(), circle);
  EXPECT_EQ(lr->positionCount(), 2);
  EXPECT_FALSE(arrow->activeSelf());

  struct Case {
    Vec2 press, pointer;
  };
  for (const Case& c : {Case{{1, 2}, {-1.5f, 0.5f}}, Case{{-2, -1}, {-2, 2}}}) {
    Push(PointerEvent::Type::Down, c.press);
    Step();
    Push(PointerEvent::Type::Move, c.pointer);
    Step();
    ASSERT_EQ(lr->positionCount(), 2);
    ExpectNear(lr->GetPosition(0), c.press, "line starts at the press");
    ExpectNear(lr->GetPosition(1), c.pointer, "line ends at the pointer");
    EXPECT_TRUE(arrow->activeSelf());
    ExpectNear(arrow->transform().localPosition, c.press, "arrow at the press");
    const Vec2 aim = c.press - c.pointer;
    EXPECT_LT(AngleGap(arrow->transform().rotation(), std::atan2(aim.y, aim.x) * platform::kRad2Deg - 90.0f), 0.01f);
    ExpectNear(arrow->transform().up(), aim.Normalized(), "arrow's up axis along the aim");
    Push(PointerEvent::Type::Up, c.pointer);
    Step();
    EXPECT_EQ(lr->positionCount(), 0);
    EXPECT_FALSE(arrow->activeSelf());
  }
}

TEST_F(MouseGuide, PressAndReleaseInOneFrameEndsHidden) {
  Push(PointerEvent::Type::Down, {1, 1});
  Push(PointerEvent::Type::Up, {0, 0});
  Step();
  EXPECT_EQ(lr->positionCount(), 0);
  EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
