// The slice hoop: when it shows, where, how it turns, and what a fly-through or a continue does.
#include <cmath>

#include "support/PowerUpFixture.h"

namespace poweruptest {
namespace {

using spidertest::ExpectNear;

// Scores 29 and 30 sit on either side of the threshold. The 12 s wait is four times the longest
// spawn pause, so a hoop that ignored the score would have had time to show.
TEST_F(PowerUpFixture, BelowTheThresholdTheHoopNeverShowsAndAtItItShowsWithinOneSecond) {
  LoadPowerUps();
  spawner->spawnTime = {2.0f, 3.0f};
  SetScore(29);
  for (int i = 0; i < Frames(12.0f); ++i) {
    Step();
    ASSERT_FALSE(pickUp->isSpawned) << "frame " << i;
    ASSERT_FALSE(pickUp->collider->enabled());
  }
  EXPECT_LT(PickUpAlpha(), 0.01f) << "hidden, not drawn";

  SetScore(30);
  int frames = 0;
  // The cap of 2 s ends the loop if the hoop never shows; the stricter limit of 1 s is checked
  // afterwards.
  while (!PickUpShowing() && frames < Frames(2.0f)) {
    Step();
    ++frames;
  }
  EXPECT_LE(frames, Frames(1.0f)) << "the next check (at most 1 s later) shows it";
  ASSERT_TRUE(PickUpShowing());
  Vec2 at = pickUp->transform()->position();
  EXPECT_GE(at.x, pickUp->minX);
  EXPECT_LE(at.x, pickUp->maxX);
  EXPECT_GE(at.y, pickUp->minY);
  EXPECT_LE(at.y, pickUp->maxY);
  Step(Frames(0.4f));
  EXPECT_GT(PickUpAlpha(), 0.95f) << "faded in";
  EXPECT_FALSE(spawner->IsInvoking("CheckScore")) << "the score checks end for good";
}

// Deactivating the spawner's object does not cancel its repeating CheckScore call. The call stays
// pending, but starts nothing while the object is inactive, even with the score at 40.
TEST_F(PowerUpFixture, AnInactiveSpawnerKeepsCheckingAndStartsOnceActiveAgain) {
  LoadPowerUps();
  spawner->gameObject()->SetActive(false);
  SetScore(40);
  Step(Frames(3.0f));
  EXPECT_FALSE(pickUp->isSpawned);
  EXPECT_TRUE(spawner->IsInvoking("CheckScore"));
  spawner->gameObject()->SetActive(true);
  // One second covers a full interval between checks, and the extra frame allows for a check that
  // falls right on its end.
  Step(Frames(1.0f) + 1);
  EXPECT_TRUE(PickUpShowing());
}

TEST_F(PowerUpFixture, AfterACollectionTheHoopStaysHiddenUntilAPauseOfAtMostTheLongestAndStaysPutWhileShowing) {
  LoadPowerUps();
  spawner->spawnTime = {2.0f, 3.0f};
  SetScore(30);
  Step(Frames(1.0f) + 1);
  ASSERT_TRUE(PickUpShowing());
  Vec2 first = pickUp->transform()->position();
  // Seven seconds is more than twice the longest pause of 3 s, so a spawner that placed the hoop
  // again while it was showing would be caught moving it.
  Step(Frames(7.0f));
  ExpectNear(pickUp->transform()->position(), first, 1e-6f);  // checks leave a showing hoop alone

  slice->timeForShieldAfterPowerUp = 0.5f;
  pickUp->Collected();
  EXPECT_FALSE(PickUpShowing());
  ExpectNear(pickUp->transform()->position(), first, 1e-6f);  // hidden by its fade-out, where it was
  int frames = 0;
  while (!PickUpShowing() && frames < Frames(5.0f)) {
    Step();
    ++frames;
  }
  // Only the longest pause is checked, with one frame to spare; a return sooner than the shortest
  // pause of 2 s would pass as well.
  EXPECT_LE(frames, Frames(3.0f) + 1);
  EXPECT_TRUE(PickUpShowing());
}

// The expected direction is the offset from hoop to spider divided by its length, so (3, 4) would
// become (0.6, 0.8). A spot must not coincide with the spider, or that length would be zero.
TEST_F(PowerUpFixture, TheHoopTurnsItsDownAxisTowardTheSpiderWhileShowing) {
  LoadPowerUps();
  pickUp->EnablePowerUp();
  const Vec2 spots[] = {{1.0f, 1.0f}, {-1.5f, 0.3f}, {0.0f, -2.0f}};
  for (Vec2 p : spots) {
    pickUp->transform()->SetPosition(p);
    Step();
    Vec2 down = -pickUp->transform()->up();
    Vec2 toSpider = SpiderAt() - p;
    toSpider = toSpider / toSpider.Length();
    EXPECT_NEAR(down.x, toSpider.x, 1e-4f);
    EXPECT_NEAR(down.y, toSpider.y, 1e-4f);
  }
  pickUp->DisablePowerUp();
  // The angle is noted once the hoop is hidden, and the hoop is then moved, so one that still
  // turned would end up with a different rotation.
  float r = pickUp->transform()->rotation();
  pickUp->transform()->SetPosition({2.0f, -2.0f});
  Step();
  EXPECT_FLOAT_EQ(pickUp->transform()->rotation(), r) << "a hidden hoop does not turn";
}

TEST_F(PowerUpFixture, FlyingThroughTheHoopKillsTheEnemiesShieldsTheSpiderAndCountsForTheAchievements) {
  LoadPowerUps();
  // One enemy sits under the spawner and the other at the top level, so the kill has to reach
  // enemies whatever their parent.
  Enemy("A", {1.0f, -1.0f}, &enemySpawner->transform());
  Enemy("B", {-1.0f, 1.0f});
  pickUp->EnablePowerUp();
  // The hoop lies on the x = 0 line, along which the shot below is aimed straight up.
  pickUp->transform()->SetPosition({0.0f, 1.9f});  // where the flight slows down
  Step();
  ASSERT_EQ(achievements->achievementsManagerData.powerUpCollected, 0);

  Shoot({0.0f, 1.0f});
  Step(Frames(0.3f));
  EXPECT_EQ(kills["A"], 1);
  EXPECT_EQ(kills["B"], 1);
  EXPECT_TRUE(movement->isShielded);
  EXPECT_TRUE(slice->IsActive());
  EXPECT_FALSE(PickUpShowing());
  EXPECT_EQ(achievements->achievementsManagerData.powerUpCollected, 1);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

// Calling Collected directly gives the same kills, shield and slice as a fly-through, but the
// achievement count stays at 0. Counting therefore has to stay outside Collected, or each continue
// would add one.
TEST_F(PowerUpFixture, AContinueCollectsTheHoopWithoutCountingAPowerUp) {
  LoadPowerUps();
  Enemy("A", {1.0f, -1.0f}, &enemySpawner->transform());
  EXPECT_FALSE(pickUp->isSpawned);
  pickUp->Collected();  // what the survival run does on a continue, with the hoop hidden
  EXPECT_EQ(kills["A"], 1);
  EXPECT_TRUE(movement->isShielded);
  EXPECT_TRUE(slice->IsActive());
  Step(Frames(0.5f));
  EXPECT_EQ(achievements->achievementsManagerData.powerUpCollected, 0);
  EXPECT_FALSE(PickUpShowing());
}

}  // namespace
}  // namespace poweruptest
