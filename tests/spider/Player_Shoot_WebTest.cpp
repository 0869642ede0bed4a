// Aiming, shooting and flying: where a shot ends, how long a flight takes, what the special
// walls do, slow motion, and shots fired during a flight.
#include <cmath>

#include "support/SpiderFixture.h"

namespace spidertest {
namespace {

using platform::PointerEvent;
using platform::Time;

struct DistanceCase {
  const char* name;
  Vec2 start;
};

class FlightTime : public SpiderFixture, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(FlightTime, ReleaseSendsTheSpiderToTheWallOppositeTheDragInTheFlightTime) {
  Load({.spiderStart = GetParam().start});
  const float x = GetParam().start.x;

  Press({0.0f, 0.5f});
  EXPECT_EQ(unZoomed->priority, zoomed->priority + 1) << "the wide view while aiming";
  Release({0.0f, -0.5f});  // dragged down: the shot goes up
  EXPECT_EQ(unZoomed->priority, zoomed->priority - 1) << "the close view after the release";
  EXPECT_TRUE(movement->flying);
  EXPECT_NE(GameObject::FindWithTag("Mark"), nullptr) << "a mark at the take-off point";
  // The snap point backs off from the hit by one hundredth of the drag vector (0, 1).
  const Vec2 snap{x, kFace - 0.01f};
  ExpectNear(shooter->snapPos, snap);
  ASSERT_EQ(web->lrPts.size(), 2u);

  // The release frame already advanced the flight by one frame.
  Step(Frames(kFlight) - 2);
  EXPECT_TRUE(movement->flying);
  EXPECT_GT(Vec2::Distance(SpiderAt(), snap), 1e-4f);
  Step();
  EXPECT_FALSE(movement->flying);
  ExpectNear(SpiderAt(), snap, 1e-5f);

  Step(Frames(1.0f));
  EXPECT_EQ(GameObject::FindWithTag("Mark"), nullptr) << "the mark goes after 1 s";
}

INSTANTIATE_TEST_SUITE_P(Spider, FlightTime,
                         ::testing::Values(DistanceCase{"ShortHopFromNearTheTop", {0.5f, 2.0f}},
                                           DistanceCase{"LongFlightFromNearTheBottom", {-0.5f, -2.0f}}),
                         CaseName());

struct WallCase {
  const char* name;
  Vec2 dir;            // the shot's direction (the drag runs the other way)
  float firstFlight;   // seconds
  Vec2 firstSnap;      // where the first flight ends
  float secondFlight;  // seconds of the continuation (0: none)
  Vec2 finalSnap;      // where the spider rests at last
  const char* moves;   // the moves label at the end
};

class WallKinds : public SpiderFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallKinds, SpecialWallsContinueTheFlightByThemselves) {
  const WallCase& c = GetParam();
  Load({.movesLabel = true});
  EXPECT_EQ(movesLabel->text, "0 / 5");

  Shoot(c.dir);
  ExpectNear(shooter->snapPos, c.firstSnap);
  Step(Frames(c.firstFlight) - 1);
  ExpectNear(SpiderAt(), c.firstSnap, 1e-4f);
  if (c.secondFlight > 0.0f) {
    // The continuation starts with the next frame, at the flight time current when it fired.
    Step(Frames(c.secondFlight) - 1);
    EXPECT_GT(Vec2::Distance(SpiderAt(), c.finalSnap), 1e-4f);
    Step();
    ExpectNear(SpiderAt(), c.finalSnap);
  }

  Step(Frames(1.5f));
  ExpectNear(SpiderAt(), c.finalSnap);
  EXPECT_FALSE(movement->flying);
  EXPECT_EQ(movesLabel->text, c.moves);
  EXPECT_FLOAT_EQ(movement->currentSpeed, kFlight) << "later shots fly at the normal time";
}

INSTANTIATE_TEST_SUITE_P(
    Spider, WallKinds,
    ::testing::Values(
        // Up to the plain top wall: no continuation.
        WallCase{"Plain", {0.0f, 1.0f}, kFlight, {0.0f, 2.41f}, 0.0f, {0.0f, 2.41f}, "1 / 5"},
        // Left-down to the reflecting piece (hit at y = -1.815), then straight out along its
        // normal (+x) to the right wall; the reflected leg is free.
        WallCase{"Reflect", {-1.0f, -0.75f}, kFlight, {-2.41f, -1.8075f}, kFlight, {2.41f, -1.8075f}, "1 / 5"},
        // Down to the bouncing piece at x = 0.726 (at the shortened time), mirrored up-right to
        // the top wall at x = 0.723 + 0.3 * 4.83, still at the shortened time (the web's tip has
        // not arrived yet to reset it); the bounce leg costs a move.
        WallCase{"Bounce",
                 {0.3f, -1.0f},
                 kFlightUp,
                 {0.723f, -2.41f},
                 kFlightUp,
                 {0.723f + 1.449f - 0.003f, 2.41f},
                 "2 / 5"}),
    CaseName());

struct SlowMotionCase {
  const char* name;
  bool canSlowMotion;
};

class SlowMotion : public SpiderFixture, public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(SlowMotion, PressDuringAFlightSlowsTimeUntilTheRelease) {
  const bool can = GetParam().canSlowMotion;
  Load();
  shooter->canSlowMotion = can;
  Shoot({0.0f, 1.0f});
  Step(2);
  ASSERT_TRUE(movement->flying);

  Press({0.3f, 0.3f});
  EXPECT_FLOAT_EQ(Time::timeScale(), can ? 0.3f : 1.0f);
  Step(45);  // 0.2 s of slowed time have passed
  EXPECT_NEAR(mixer->pitch(), can ? 0.3f : 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Time::timeScale(), can ? 0.3f : 1.0f) << "slow motion lasts while the press is held";

  Release({0.3f, 0.3f});  // no drag: nothing is fired, but slow motion ends anyway
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(light->color, platform::Color::White());
  Step(15);
  EXPECT_NEAR(mixer->pitch(), 1.0f, 1e-4f);
  EXPECT_NEAR(mixer->volume(), 1.0f, 1e-4f);

  // Aiming while resting never slows time.
  Step(30);
  ASSERT_FALSE(movement->flying);
  Press({0.3f, 0.3f});
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Spider, SlowMotion,
                         ::testing::Values(SlowMotionCase{"Allowed", true}, SlowMotionCase{"Forbidden", false}),
                         CaseName());

TEST_F(SpiderFixture, PressAndReleaseInOneFrameOnlyAim) {
  Load();
  Push(PointerEvent::Type::Down, {0.0f, 0.5f});
  Push(PointerEvent::Type::Up, {0.0f, -0.5f});
  Step();
  Step(30);
  ExpectNear(SpiderAt(), {0.0f, 0.0f}, 1e-6f);
  EXPECT_TRUE(web->lrPts.empty());
  EXPECT_FALSE(shooter->shouldStopAnimationSpiderGraph) << "still aiming";
  EXPECT_TRUE(world.tweens().IsTweening("PlayerRotateTweenStart"));
  EXPECT_NEAR(graph->transform().localPosition.y, 0.12f, 1e-6f) << "the drawing stays lifted";

  // The next press and release shoot as usual (a drag of 0.5: the end backs off by 0.005).
  Press({0.0f, 0.0f});
  Release({0.0f, -0.5f});
  Step(Frames(kFlight));
  ExpectNear(SpiderAt(), {0.0f, 2.415f});
  EXPECT_FALSE(world.tweens().IsTweening("PlayerRotateTweenStart"));
}

TEST_F(SpiderFixture, ShotInMidFlightReplacesTheFlightAndDropsItsContinuation) {
  Load();
  Shoot({-1.0f, -0.75f});  // toward the reflecting piece
  Step(4);
  Press({0.0f, 0.5f});
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  const Vec2 from = SpiderAt();
  Release({0.0f, -0.5f});  // straight up from where the spider is now
  EXPECT_FLOAT_EQ(shooter->flyShootCount, 1.0f);
  ExpectNear(shooter->snapPos, {from.x, 2.41f});

  Step(Frames(2.0f));
  ExpectNear(SpiderAt(), {from.x, 2.41f});
  EXPECT_LT(SpiderAt().x, 0.0f) << "the reflecting wall never sent the spider on";
  EXPECT_FALSE(movement->shouldReflect);
  EXPECT_FLOAT_EQ(shooter->flyShootCount, 0.0f) << "cleared when the flight landed";
}

TEST_F(SpiderFixture, ShotThatMeetsNoWallFiresNothing) {
  Load();
  // A "Walls" object that is not a wall stands in front of the top wall.
  GameObject* post = GameObject::Create("Post");
  post->SetLayer("Walls");
  post->transform().localPosition = {0.0f, 1.0f};
  post->AddComponent<platform::BoxCollider2D>()->size = {0.5f, 0.2f};
  Shoot({0.0f, 1.0f});
  Step(30);
  ExpectNear(SpiderAt(), {0.0f, 0.0f}, 1e-6f);
  EXPECT_TRUE(web->lrPts.empty());
  EXPECT_EQ(unZoomed->priority, zoomed->priority - 1) << "the release's camera change stays";
}

struct DeathCase {
  const char* name;
  const char* tag;
  bool shielded;
  bool survival;
  bool dies;
};

class DeathRule : public SpiderFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathRule, EnemiesKillAnUnshieldedSpiderOnTouch) {
  const DeathCase& c = GetParam();
  Load({.isSurvival = c.survival});
  movement->isShielded = c.shielded;
  GameObject* other = GameObject::Create("Other");
  other->tag = c.tag;
  other->AddComponent<platform::BoxCollider2D>()->size = {0.3f, 0.3f};
  Step(3);
  EXPECT_EQ(GameObject::FindWithTag("DeathEffect") != nullptr, c.dies);
  EXPECT_EQ(manager->gameManagerData.numberOfDeaths, c.dies && !c.survival ? 1 : 0)
      << "a level death counts towards the interstitial";

  // Only the beginning of a contact counts: dropping the shield while touching changes nothing.
  movement->isShielded = false;
  Step(3);
  EXPECT_EQ(GameObject::FindWithTag("DeathEffect") != nullptr, c.dies);
  EXPECT_TRUE(spider->activeSelf()) << "the spider itself stays";
}

INSTANTIATE_TEST_SUITE_P(Spider, DeathRule,
                         ::testing::Values(DeathCase{"EnemyInSurvival", "Enemy", false, true, true},
                                           DeathCase{"EnemyWallInALevel", "Wall_Enemy", false, false, true},
                                           DeathCase{"ShieldedSpider", "Enemy", true, true, false},
                                           DeathCase{"HarmlessTag", "Hoop", false, false, false}),
                         CaseName());

// The end of a shot backs off from the wall by a hundredth of the drag, but by no more than
// 0.12 units (a drag that ends far outside the window) and never past the shot's start (a wall
// right in front of the spider): either would set the spider down outside the arena.
struct BackOffCase {
  const char* name;
  Vec2 start;
  Vec2 dir;
  Vec2 snap;
};

class BackOff : public SpiderFixture, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOff, TheShotEndsJustShortOfTheWall) {
  const BackOffCase& c = GetParam();
  ArenaOptions o;
  o.spiderStart = c.start;
  Load(o);
  Shoot(c.dir);
  ExpectNear(shooter->snapPos, c.snap, 1e-4f);
  Step(Frames(kFlight) + 5);
  ExpectNear(SpiderAt(), c.snap, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Spider, BackOff,
    ::testing::Values(BackOffCase{"OrdinaryDrag", {0.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, kFace - 0.02f}},
                      BackOffCase{"DragFarOutsideTheWindow", {0.0f, 0.0f}, {0.0f, 1000.0f}, {0.0f, kFace - 0.12f}},
                      BackOffCase{"WallRightInFront", {0.5f, kFace - 0.05f}, {0.0f, 10.0f}, {0.5f, kFace - 0.05f}}),
    CaseName());

}  // namespace
}  // namespace spidertest
