// Survival enemies: the kill rule (only the enclosed area kills), what a kill does, splitting,
// following and shooting.
#include <cmath>
#include <string>

#include "arena/Enemy.h"
#include "arena/EnemyFire.h"
#include "arena/EnemyFollowPlayer.h"
#include "arena/EnemySlicing.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "support/ArenaFixture.h"

namespace arenatest {
namespace {

using game::EnemyFire;
using game::EnemyFollowPlayer;
using game::EnemySlicing;
using game::EnemySurvival;
using platform::CircleCollider2D;
using platform::World;

constexpr const char* kPop = "ArenaTestPop";
constexpr const char* kStill = "ArenaTestStill";
constexpr const char* kSlicer = "ArenaTestSlicer";
constexpr const char* kPiece = "ArenaTestPiece";
constexpr const char* kFollower = "ArenaTestFollower";
constexpr const char* kShooter = "ArenaTestShooter";
constexpr const char* kTurret = "ArenaTestTurret";
constexpr const char* kBullet = "ArenaTestBullet";

const Vec2 kInside{1.2f, 1.1f};  // inside the triangle Enclose() closes
const Vec2 kOnLine{0.0f, 1.0f};  // on the first segment, outside that triangle

// The collider is a trigger, so it reports overlaps without pushing the spider or other bodies
// about.
void Collider(GameObject& root, float radius) {
  root.AddComponent<CircleCollider2D>([radius](CircleCollider2D& c) {
    c.radius = radius;
    c.isTrigger = true;
  });
}

// Enemies here are not tagged "Enemy": the spider flies through them while the web is laid.
void RegisterEnemyTemplates(int sliceAmount) {
  // The effect is only a tag, which lets tests count deaths through Tagged("Pop").
  World::RegisterTemplate(kPop, [](GameObject& root) { root.tag = "Pop"; });
  World::RegisterTemplate(kStill, [](GameObject& root) {
    Collider(root, 0.14f);
    root.AddComponent<EnemyFollowPlayer>([](EnemyFollowPlayer& e) {
      e.PSEnemyDie = kPop;
      // Speed 0 pins the enemy to its spawn point, so whether the loop covers it depends on the
      // position alone. It still turns to face the spider.
      e.speed = 0.0f;
    });
  });
  World::RegisterTemplate(kPiece, [](GameObject& root) { root.tag = "Piece"; });
  World::RegisterTemplate(kSlicer, [sliceAmount](GameObject& root) {
    Collider(root, 0.14f);
    // The splitter goes on before EnemySurvival, so it is already there when that component's
    // set-up looks for it.
    root.AddComponent<EnemySlicing>([sliceAmount](EnemySlicing& s) {
      s.childPrefab = kPiece;
      s.amount = sliceAmount;
    });
    root.AddComponent<EnemySurvival>([](EnemySurvival& e) { e.PSEnemyDie = kPop; });
  });
  World::RegisterTemplate(kFollower, [](GameObject& root) {
    Collider(root, 0.1f);
    root.AddComponent<EnemyFollowPlayer>([](EnemyFollowPlayer& e) {
      e.speed = 1.0f;
      e.smart = 0.5f;
    });
  });
  World::RegisterTemplate(kBullet, [](GameObject& root) {
    // The bullet, unlike the enemies here, carries the "Enemy" tag: the spider's death rule has to
    // react to it, and Tagged("Enemy") then finds bullets and not their shooters.
    root.tag = "Enemy";
    Collider(root, 0.05f);
    root.AddComponent<game::Enemy>();
  });
  // Builds both shooting templates. The returned lambda captures the flag by value, because it
  // runs later, when an object is spawned, after this function has returned.
  auto shooter = [](bool turret) {
    return [turret](GameObject& root) {
      GameObject* pivot = GameObject::Create(turret ? "Turret" : "Look", &root.transform());
      // A turret's muzzle hangs under the pivot and swings with it; otherwise it hangs under the
      // root, which turns as a whole. The pivot is created first, so it is the root's child 0.
      GameObject* muzzle = GameObject::Create("Muzzle", &(turret ? pivot : &root)->transform());
      muzzle->transform().localPosition = {0.0f, 0.2f};
      Collider(root, 0.14f);
      root.AddComponent<EnemyFire>([muzzle, turret](EnemyFire& e) {
        e.bulletPrefab = kBullet;
        // Equal ends make the random pause exactly 1 s, so tests can predict the frame of a shot.
        e.shootInterval = {1.0f, 1.0f};
        e.bulletSpeed = 3.0f;
        e.bulletSpawnPoint = muzzle;
        // A new bullet rests at the muzzle for this long before it flies, and the bullet tests add
        // it to the 1 s pause.
        e.bulletSpawnTime = 0.5f;
        e.isForFireMode = turret;
      });
    };
  };
  World::RegisterTemplate(kShooter, shooter(false));
  World::RegisterTemplate(kTurret, shooter(true));
}

class Enemies : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    RegisterEnemyTemplates(3);
  }
  // Returns a reference to the live record, so each call sees the current counts.
  const game::GameManager::GameManagerData& Record() const { return manager->gameManagerData; }
};

// Runs in two phases with the same two enemies: first the line is laid and must change nothing,
// then the loop is closed and must kill the enclosed one only. Sound, camera state, kill count and
// effect are checked in both phases or after the kill, so a side effect without a death would
// show.
TEST_F(Enemies, TheEnclosedAreaKillsCountsShakesAndPopsButTheLineDoesNot) {
  LoadArena();
  Ref<GameObject> inside = Spawn(kStill, kInside);
  Ref<GameObject> onLine = Spawn(kStill, kOnLine);
  manager->gameManagerData.isFirstTimePlaying = false;

  LayLine();
  ASSERT_TRUE(onLine) << "the web line alone kills nothing";
  // Guards the test itself: if the enemy did not touch the line, its survival would prove nothing.
  ASSERT_TRUE(onLine->GetComponent<CircleCollider2D>()->IsTouching(web->edgeColl.get()))
      << "the fixture must put this enemy on the web line";
  // Twenty frames are a third of a second, about 16 collision steps of 0.02 s, plenty for a
  // contact rule to fire.
  Step(20);
  EXPECT_TRUE(onLine) << "the web line alone kills nothing";
  EXPECT_TRUE(inside);
  EXPECT_EQ(Record().killedEnemiesInOneRound, 0);
  EXPECT_TRUE(backend->PitchesOf("EnemyDead").empty());
  EXPECT_EQ(rig->CurrentStateName(), "Idle");

  CloseLoop();
  ASSERT_EQ(web->polyColl->pathCount(), 1);
  // A contact begins at the next collision step and lasts from the one after: at most three
  // frames of 1/60 s hold two steps of 0.02 s.
  Step(3);
  EXPECT_FALSE(inside) << "covered by the enclosure";
  EXPECT_TRUE(onLine) << "touched by the line but outside the enclosed area";
  EXPECT_EQ(Record().killedEnemiesInOneRound, 1);
  EXPECT_EQ(rig->CurrentStateName(), "CMCameras_Shake");
  std::vector<GameObject*> pops = Tagged("Pop");
  ASSERT_EQ(pops.size(), 1u);
  ExpectNear(pops[0]->transform().position(), kInside);
  EXPECT_FLOAT_EQ(pops[0]->transform().rotation(), 0.0f);
  // Once in Kill() and once when the object goes.
  std::vector<float> pitches = backend->PitchesOf("EnemyDead");
  ASSERT_EQ(pitches.size(), 2u);
  for (float p : pitches) {
    EXPECT_GE(p, 0.9f);
    EXPECT_LE(p, 1.1f);
  }

  // Another second gives a repeated kill or a late contact time to show up in the count.
  Step(60);
  EXPECT_TRUE(onLine);
  EXPECT_EQ(Record().killedEnemiesInOneRound, 1) << "one enemy dies once";
}

TEST_F(Enemies, TheFirstKillEverClearsTheFirstTimeFlag) {
  LoadArena();
  Spawn(kStill, kInside);
  // Set after the spawn and before the loop closes, so the kill is what has to clear it.
  manager->gameManagerData.isFirstTimePlaying = true;
  Enclose();
  Step(3);
  EXPECT_EQ(Record().killedEnemiesInOneRound, 1);
  EXPECT_FALSE(Record().isFirstTimePlaying);
}

// With 3 pieces a split, the enclosed slicer leaves 6 and the one killed directly adds 3, for 9 in
// all. Both deaths count once each, so the kill count ends at 2 however many pieces appear.
TEST_F(Enemies, ASlicingEnemyKilledByTheAreaSplitsTwiceAndByKillAloneOnce) {
  LoadArena();
  // A rotation other than 0 is needed to tell inherited rotation from the default.
  Ref<GameObject> slicer = Spawn(kSlicer, kInside, 30.0f);
  Enclose();
  Step(3);
  ASSERT_FALSE(slicer);
  EXPECT_EQ(ChildrenNamed(kPiece), 2 * 3) << "split in the kill rule and again in Kill()";
  for (platform::Transform* c : spawner->transform().children()) {
    Vec2 p = c->position();
    // Pieces scatter up to half a unit from the enemy on each axis; the small extra allows for
    // float rounding.
    EXPECT_LE(std::fabs(p.x - kInside.x), 0.5f + 1e-4f);
    EXPECT_LE(std::fabs(p.y - kInside.y), 0.5f + 1e-4f);
    EXPECT_FLOAT_EQ(c->rotation(), 30.0f) << "children keep the enemy's rotation";
  }

  Ref<GameObject> other = Spawn(kSlicer, {-1.5f, -1.5f});
  Step();
  other->GetComponent<EnemySurvival>()->Kill();
  Step();
  EXPECT_FALSE(other);
  EXPECT_EQ(ChildrenNamed(kPiece), 2 * 3 + 3) << "Kill() alone splits once";
  EXPECT_EQ(Record().killedEnemiesInOneRound, 2);
}

TEST_F(Enemies, KillingTwiceInOneFrameCountsOnce) {
  LoadArena();
  Ref<GameObject> enemy = Spawn(kStill, {-1.0f, -1.0f});
  Step();
  auto* e = enemy->GetComponent<EnemySurvival>();
  // Both calls come before the next Step(), so the second meets an enemy that is already killed
  // but not yet removed.
  e->Kill();
  e->Kill();  // the slice power-up meeting an enemy the web has just killed
  Step();
  EXPECT_FALSE(enemy);
  EXPECT_EQ(Record().killedEnemiesInOneRound, 1);
  EXPECT_EQ(Tagged("Pop").size(), 1u);
}

// The look-ups run in the order spider, rig, splitter. Each miss is caused by blanking a tag
// before a new spawn, since enemies already spawned have done their set-up.
TEST_F(Enemies, TheSetUpFindsTheSpiderTheRigAndTheSplitterAndStopsAtTheFirstMiss) {
  LoadArena();
  auto* withAll = Spawn(kSlicer, {-1.0f, -1.0f})->GetComponent<EnemySurvival>();
  EXPECT_EQ(withAll->player.get(), spider.get());
  EXPECT_EQ(withAll->CMCameras.get(), rig.get());
  EXPECT_TRUE(withAll->enemySlicing);

  rig->gameObject()->tag = "Untagged";
  auto* noRig = Spawn(kSlicer, {-1.0f, 1.0f})->GetComponent<EnemySurvival>();
  EXPECT_TRUE(noRig->player);
  EXPECT_FALSE(noRig->CMCameras);
  // The slicer template does carry a splitter, so an empty field here means the search was cut
  // short, not that nothing was there to find.
  EXPECT_FALSE(noRig->enemySlicing) << "the set-up stops at the first failed look-up";

  spider->tag = "Untagged";
  auto* noSpider = Spawn(kSlicer, {1.0f, -1.0f})->GetComponent<EnemySurvival>();
  EXPECT_FALSE(noSpider->player);
  EXPECT_FALSE(noSpider->enemySlicing);
  spider->tag = "Spider";
}

TEST_F(Enemies, AFollowerWaitsThenFliesToWhereTheSpiderWasWhileFacingWhereItIs) {
  LoadArena();
  const Vec2 start{1.0f, 1.0f};
  Ref<GameObject> follower = Spawn(kFollower, start);
  auto* f = follower->GetComponent<EnemyFollowPlayer>();
  // The target starts as the enemy's own position, which is what holds it still until the first
  // sample.
  EXPECT_NEAR(f->targetPos.x, start.x, 1e-6f);
  EXPECT_NEAR(f->targetPos.y, start.y, 1e-6f);

  Step(Frames(1.1f));
  ExpectNear(follower->transform().position(), start);
  ExpectNear(follower->transform().up(), Dir(SpiderAt() - start), 1e-4f);

  // The first sample comes at 1.2 s; 0.3 s later it has flown about 0.3 at 1 unit per second.
  Step(Frames(0.4f));
  float flown = (follower->transform().position() - start).Length();
  // At 1 unit per second, 2.5 / 60 is the distance of two and a half frames, the slack for the
  // frame on which the sample falls.
  EXPECT_NEAR(flown, 0.3f, 2.5f / 60.0f);
  // Straight at the sampled point.
  ExpectNear(Dir(SpiderAt() - follower->transform().position()), Dir(SpiderAt() - start), 1e-4f);

  // The spider moves away: the enemy keeps flying to the old sample but faces the spider now.
  spider->transform().localPosition = {-2.0f, 0.0f};
  Step();
  Vec2 at = follower->transform().position();
  ExpectNear(follower->transform().up(), Dir(SpiderAt() - at), 1e-4f);
  ExpectNear(f->targetPos, {0.0f, 0.0f});

  // It never overshoots: long after the next samples it sits on the spider's new place.
  Step(Frames(4.0f));
  ExpectNear(follower->transform().position(), {-2.0f, 0.0f});
}

TEST_F(Enemies, AFollowerWithSpeedZeroNeverMovesButTurns) {
  LoadArena();
  Ref<GameObject> still = Spawn(kStill, {-1.0f, 2.0f});
  // Three seconds go well past the first sample at 1.2 s, so the enemy has a target and only its
  // speed keeps it in place.
  Step(Frames(3.0f));
  ExpectNear(still->transform().position(), {-1.0f, 2.0f});
  spider->transform().localPosition = {1.0f, -1.0f};
  Step();
  ExpectNear(still->transform().up(), Dir(Vec2{1.0f, -1.0f} - Vec2{-1.0f, 2.0f}), 1e-4f);
}

// The spider sits at the origin, straight above the shooter. Counted from the spawn, the shot
// comes at about 1 s, the launch at 1.5 s and the arrival at about 1.93 s, as 1.3 / 3 is 0.43. The
// checks fall just before and after these moments.
TEST_F(Enemies, AShooterTurnsCreatesABulletAtItsMuzzleAndItsBulletKillsTheSpider) {
  LoadArena();
  Ref<GameObject> shooter = Spawn(kShooter, {0.0f, -1.5f});
  Step();
  EXPECT_NEAR(shooter->transform().up().y, 1.0f, 1e-4f) << "faces the spider above it";

  // With the step above this makes 58 frames, or 0.97 s; the 6 that follow reach 1.07 s, past the
  // pause.
  Step(Frames(0.95f));
  EXPECT_TRUE(Tagged("Enemy").empty()) << "no bullet before the first pause of 1 s";
  Step(Frames(0.1f));
  std::vector<GameObject*> bullets = Tagged("Enemy");
  ASSERT_EQ(bullets.size(), 1u);
  // Held as a Ref so that it turns false once the bullet is removed; the raw pointer from the list
  // could not show that.
  Ref<GameObject> bullet = bullets[0];
  EXPECT_EQ(bullet->transform().parent(), nullptr) << "at the top of the scene";
  // The muzzle is 0.2 along the shooter's up direction, so -1.5 + 0.2 = -1.3.
  ExpectNear(bullet->transform().position(), {0.0f, -1.3f});
  EXPECT_NEAR(bullet->transform().rotation(), shooter->transform().rotation(), 1e-3f);

  // It waits 0.5 s at the muzzle, then flies 1.3 units at 3 per second to the spider.
  Step(Frames(0.4f));
  ExpectNear(bullet->transform().position(), {0.0f, -1.3f});
  EXPECT_TRUE(Tagged("DeathEffect").empty());
  Step(Frames(0.6f));
  EXPECT_EQ(Tagged("DeathEffect").size(), 1u) << "the spider's death rule met the bullet";
  EXPECT_FALSE(bullet) << "removed on reaching the point it was sent to";
}

// The bullet keeps the point it was launched at. The spider moves only after the launch, so an
// empty origin is where the bullet ends.
TEST_F(Enemies, ABulletSentAtASpiderThatMovedOnMissesAndIsRemovedWhereItArrives) {
  LoadArena();
  Spawn(kShooter, {0.0f, -1.5f});
  // The two extra frames make sure that the shot at 1 s has been handled.
  Step(Frames(1.0f) + 2);
  ASSERT_EQ(Tagged("Enemy").size(), 1u);
  Ref<GameObject> bullet = Tagged("Enemy")[0];
  // This reaches frame 93, or 1.55 s, just after the launch at 1.5 s. Moving the spider any
  // earlier would let the bullet aim at its new place.
  Step(Frames(0.5f) + 1);  // launched at the spider's place now
  spider->transform().localPosition = {2.0f, 2.0f};
  // Ends at 2.05 s, after the arrival at about 1.93 s.
  Step(Frames(0.5f));
  EXPECT_FALSE(bullet);
  EXPECT_TRUE(Tagged("DeathEffect").empty());
}

TEST_F(Enemies, AFireModeTurretTurnsOnlyItsFirstChild) {
  LoadArena();
  Ref<GameObject> turret = Spawn(kTurret, {1.5f, 0.0f});
  Step();
  // The root must stay unturned; in this mode only the pivot aims.
  EXPECT_FLOAT_EQ(turret->transform().rotation(), 0.0f);
  platform::Transform* head = turret->transform().GetChild(0);
  // The spider at the origin lies to the left of (1.5, 0), so the head's up direction becomes (-1,
  // 0).
  ExpectNear(head->up(), {-1.0f, 0.0f}, 1e-4f);
  Step(Frames(1.0f) + 2);
  std::vector<GameObject*> bullets = Tagged("Enemy");
  ASSERT_EQ(bullets.size(), 1u);
  // The muzzle swings with the head, so its 0.2 offset now points left: 1.5 - 0.2 = 1.3.
  ExpectNear(bullets[0]->transform().position(), {1.3f, 0.0f});
  EXPECT_NEAR(bullets[0]->transform().rotation(), 0.0f, 1e-3f) << "with the enemy's own rotation";
}

}  // namespace
}  // namespace arenatest
