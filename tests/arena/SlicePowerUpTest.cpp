// The slice: which enemies it kills, how long its shield lasts in real time whatever the time
// scale, and the rebounding flight on the gold walls.
#include "platform/physics/Physics2D.h"
#include "platform/time/Time.h"
#include "support/PowerUpFixture.h"

namespace poweruptest {
namespace {

using spidertest::CaseName;

// The kill counts are read before any Step, so StartSlicePowerUp has to kill inside the call
// itself. Removal is read only after the Step that follows.
TEST_F(PowerUpFixture, KillsEveryLivingEnemyOnceAndLeavesInactiveOnesAlone) {
  LoadPowerUps();
  Enemy("Child", {1.0f, 1.0f}, &enemySpawner->transform());
  Enemy("Loose", {-1.0f, 1.0f});
  // A segmented enemy: the parent dies for its segments, which carry the tag but no Killable.
  TestEnemy* body = Enemy("Body", {0.5f, -1.0f}, &enemySpawner->transform());
  GameObject* segment = GameObject::Create("Segment", body->transform());
  segment->tag = "Enemy";
  platform::Ref<GameObject> sleeper = Enemy("Sleeping", {-1.0f, -1.0f}, &enemySpawner->transform())->gameObject();
  sleeper->SetActive(false);
  platform::Ref<GameObject> plain = GameObject::Create("NoKillable");
  plain->tag = "Enemy";
  platform::Ref<GameObject> bystander = GameObject::Create("Bystander", &enemySpawner->transform());

  slice->StartSlicePowerUp();
  EXPECT_EQ(kills["Child"], 1);
  EXPECT_EQ(kills["Loose"], 1);
  EXPECT_EQ(kills["Body"], 1);
  EXPECT_EQ(kills["Sleeping"], 0);
  Step();
  EXPECT_FALSE(plain) << "an enemy that cannot be killed is removed";
  EXPECT_TRUE(sleeper);
  EXPECT_TRUE(bystander) << "only enemies go";
}

TEST_F(PowerUpFixture, WithoutAnEnemySpawnerTheTaggedEnemiesStillDie) {
  LoadPowerUps({.arena = {}, .skinPowerUp = PlayerPowerUpsData::PowerUp::Slice, .withSpawner = false});
  Enemy("E", {1.0f, 1.0f});
  slice->StartSlicePowerUp();
  EXPECT_EQ(kills["E"], 1);
}

struct ShieldCase {
  const char* name;
  float timeScale;
};

class ShieldLastsInRealTime : public PowerUpFixture, public ::testing::WithParamInterface<ShieldCase> {};

// After the first half second the next Step stops at a total of Frames(2.0f) - 2, just short of
// the shield's end, and Step(3) goes one frame past it. That pins the end to a window of three
// frames at each scale.
TEST_P(ShieldLastsInRealTime, TheShieldAndTheWallsLastTheSameRealSecondsAtAnyTimeScale) {
  LoadPowerUps();
  shooter->SetEnabled(false);  // no shots in the way of the time scale
  slice->timeForShieldAfterPowerUp = 2.0f;
  platform::Time::SetTimeScale(GetParam().timeScale);
  Step();
  slice->StartSlicePowerUp();
  EXPECT_TRUE(movement->isShielded);
  Step(Frames(0.5f));
  EXPECT_TRUE(walls->activeSelf()) << "the walls fade in in real time";
  Step(Frames(2.0f) - Frames(0.5f) - 2);
  EXPECT_TRUE(movement->isShielded);
  EXPECT_TRUE(slice->IsActive());
  Step(3);
  EXPECT_FALSE(movement->isShielded);
  EXPECT_FALSE(slice->IsActive());
  EXPECT_EQ(slice->SlicePowerUpWallsAnimator->CurrentStateName(), "FadeOut");
  Step(Frames(0.6f));
  EXPECT_FALSE(walls->activeSelf()) << "the fade-out switches the walls off";
}

// At scale 0 a timer in game time would never run out, and at 0.3 a 2 second shield would take
// about 6.7 real seconds, so these cases fail if the shield counts scaled time.
INSTANTIATE_TEST_SUITE_P(PowerUps, ShieldLastsInRealTime,
                         ::testing::Values(ShieldCase{"Playing", 1.0f}, ShieldCase{"SlowMotion", 0.3f},
                                           ShieldCase{"Paused", 0.0f}),
                         CaseName());

TEST_F(PowerUpFixture, ASecondStartKillsAgainAndTheFirstEndDropsTheShield) {
  LoadPowerUps();
  shooter->SetEnabled(false);
  slice->timeForShieldAfterPowerUp = 2.0f;
  slice->StartSlicePowerUp();
  Step(Frames(1.0f));
  Enemy("Late", {1.0f, 1.0f}, &enemySpawner->transform());
  slice->StartSlicePowerUp();
  EXPECT_EQ(kills["Late"], 1);
  // The first slice started at 0 s and the second at 1 s, so their ends fall at 2 s and 3 s. One
  // frame past 2 s, only the first end has run.
  Step(Frames(1.0f) + 1);
  EXPECT_FALSE(movement->isShielded) << "the first end routine drops it";
  // Put back by hand, or the last check would pass even if the second routine never ran.
  movement->isShielded = true;
  Step(Frames(1.0f));
  EXPECT_FALSE(movement->isShielded) << "and the second ends too";
}

TEST_F(PowerUpFixture, OnAnInactiveObjectTheSliceStartsButNeverEnds) {
  LoadPowerUps();
  slice->gameObject()->SetActive(false);
  slice->timeForShieldAfterPowerUp = 0.5f;
  // The shield goes on in the call itself, but dropping it is left to a routine, which an inactive
  // object does not run.
  slice->StartSlicePowerUp();
  Step(Frames(2.0f));
  EXPECT_TRUE(movement->isShielded);
  platform::Log::ClearWarnings();  // starting no routine on an inactive object is the point
}

struct ReboundCase {
  const char* name;
  Vec2 start;
};

class Rebound : public PowerUpFixture, public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(Rebound, OnceTheWallsStandTheSpiderRebounds_ThenStopsOnAPlainWallAfterTheyFade) {
  LoadPowerUps({.arena = {.spiderStart = GetParam().start}});
  slice->timeForShieldAfterPowerUp = 2.0f;
  slice->StartSlicePowerUp();
  Step(Frames(0.3f));
  EXPECT_FALSE(movement->flying) << "no flight until the walls have faded in";

  // Count the landings on the gold walls while they stand.
  int goldHits = 0;
  bool wasFlying = false;
  // 0.3 s and 1.6 s add up to 1.9 s, inside the 2 s shield, so the loop can demand the shield on
  // every frame.
  for (int i = 0; i < Frames(1.6f); ++i) {
    Step();
    // A landing is a frame that ends not flying after one that ended flying. A landing and a new
    // take-off within one step go uncounted, so the count is a lower bound.
    if (wasFlying && !movement->flying) ++goldHits;
    wasFlying = movement->flying;
    ASSERT_TRUE(movement->isShielded);
  }
  EXPECT_GE(goldHits, 3) << "the spider keeps rebounding by itself";

  Step(Frames(2.0f));
  EXPECT_FALSE(walls->activeSelf());
  EXPECT_FALSE(web->isPowerUpPicked);
  EXPECT_FALSE(movement->flying) << "the chain ends on a plain wall";
  Vec2 p = SpiderAt();
  // The larger of |x| and |y| is the distance out towards the nearest side, so (0.3, -2.4) gives
  // 2.4 whichever wall the spider ends on.
  EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.y)), spidertest::kFace, 0.05f) << "on a side";
}

INSTANTIATE_TEST_SUITE_P(PowerUps, Rebound,
                         ::testing::Values(ReboundCase{"FromTheCentre", {0.0f, 0.0f}},
                                           // Just in front of the plain wall, inside the gold one.
                                           ReboundCase{"FromInsideAGoldWall", {0.3f, -2.4185f}}),
                         CaseName());

TEST_F(PowerUpFixture, TheGoldWallsAreOffUntilASliceAndThenMeetRaysBeforeThePlainWalls) {
  LoadPowerUps();
  EXPECT_FALSE(walls->activeSelf());
  auto hit = platform::Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 10.0f, platform::Layers::Mask("Walls"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->tag(), "Wall");
  // Switched on directly, with no slice and no Step, so the rays must meet the gold walls at once.
  walls->SetActive(true);
  // The last direction runs into a corner, where a gap between two gold walls would let the ray
  // reach a plain one.
  for (Vec2 d : {Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}, Vec2{1, 1}}) {
    hit = platform::Physics2D::Raycast({0.0f, 0.0f}, d, 10.0f, platform::Layers::Mask("Walls"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->tag(), "Wall_PowerUp");
  }
}

}  // namespace
}  // namespace poweruptest
