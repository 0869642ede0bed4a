// The survival scene's enemies, spawner and hoops as built for play: the templates are sound,
// enemies arrive without hurting at once, the real slicer splits, the tier table is in order,
// the dump lists enemies and hoops, and a long run at a high score stays well-formed.
#include <set>
#include <string>

#include "arena/EnemyFire.h"
#include "arena/EnemySpawner.h"
#include "arena/HoopRotation.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/HoopSetup.h"
#include "state/DiamondsCounter.h"
#include "support/ArenaFixture.h"

namespace arenatest {
namespace {

namespace et = game::enemy_templates;
namespace hs = game::hoop_setup;
using platform::CircleCollider2D;

// SetUp only registers the templates. Each test calls LoadScene itself and then sets the score,
// the tag or canSpawn before the first step.
class SceneContent : public ArenaFixture {
 protected:
  game::EnemySpawner* enemySpawner = nullptr;
  GameObject* hoops = nullptr;
  hs::ScoreLabels labels;

  void SetUp() override {
    ArenaFixture::SetUp();
    et::RegisterEnemyTemplates();
    hs::RegisterHoopTemplates();
  }
  // The order follows the arguments: the labels are built under the canvas, and the hoops take the
  // labels they write to, so BuildHoops comes last.
  void LoadScene() {
    LoadArena();
    GameObject* canvas = platform::Ui::MakeCanvas("Hud")->gameObject();
    labels = hs::BuildScoreLabels(canvas);
    enemySpawner = et::BuildEnemySpawner()->GetComponent<game::EnemySpawner>();
    hoops = hs::BuildHoops(labels.score, labels.diamonds);
  }
  // Counts direct children of the spawner by exact name. Anything parented deeper or standing at
  // the root of the world is not counted.
  int Under(const std::string& name) const {
    int count = 0;
    for (platform::Transform* c : enemySpawner->transform()->children())
      if (c->gameObject()->name == name) ++count;
    return count;
  }
};

TEST_F(SceneContent, TheTierTableRisesFromOneFollowerAndNamesOnlyRealTemplates) {
  LoadScene();
  const auto& tiers = enemySpawner->enemySpawnData;
  ASSERT_FALSE(tiers.empty());
  EXPECT_EQ(tiers[0].minScore, 0);
  EXPECT_EQ(*tiers[0].enemyPrefabs, std::vector<std::string>{et::kFollower});
  // Holds the addresses of the lists, not their contents. Two tiers sharing one list would
  // collapse into one entry and make the set smaller than the table, while two separate lists with
  // equal names still pass.
  std::set<const void*> lists;
  for (size_t i = 0; i < tiers.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(tiers[i - 1].minScore, tiers[i].minScore) << "ascending";
    }
    ASSERT_TRUE(tiers[i].enemyPrefabs);
    EXPECT_FALSE(tiers[i].enemyPrefabs->empty());
    lists.insert(tiers[i].enemyPrefabs.get());
    for (const std::string& name : *tiers[i].enemyPrefabs) EXPECT_TRUE(platform::World::HasTemplate(name)) << name;
  }
  EXPECT_EQ(lists.size(), tiers.size()) << "every tier its own list";
  EXPECT_GT(enemySpawner->maxSpawnTime, 0.0f);
  EXPECT_GE(enemySpawner->maxSpawnAmount, 1.0f);
}

TEST_F(SceneContent, TheFirstWaveIsOneFollowerThatArrivesHarmlessThenCanBeKilled) {
  LoadScene();
  // Score 0 selects the tier whose minScore is 0. Its list holds just the follower, so the name
  // checked below does not depend on a random pick.
  manager->gameManagerData.score = 0;
  // A returning player's opening grace, then the plain 0.5 s to the first wave.
  Step(Frames(enemySpawner->graceSeconds + 0.45f));
  // The two checks bracket the spawn moment: nothing at grace + 0.45 s, one enemy at grace + 0.55
  // s. A change to the first delay moves both.
  ASSERT_EQ(enemySpawner->transform()->childCount(), 0);
  Step(Frames(0.1f));
  ASSERT_EQ(enemySpawner->transform()->childCount(), 1);
  GameObject* follower = enemySpawner->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(follower->name, et::kFollower);
  EXPECT_EQ(follower->tag, "Enemy");
  // The collider is what makes an enemy touchable, so its enabled flag stands for "can hurt and be
  // hurt". It is off at most about 0.1 s after the spawn and must be on 0.65 s later, with the
  // scale grown to 1.
  auto* body = follower->GetComponent<CircleCollider2D>();
  EXPECT_FALSE(body->enabled()) << "arriving";
  Step(Frames(0.65f));
  EXPECT_TRUE(body->enabled()) << "arrived";
  EXPECT_NEAR(follower->transform().localScale.x, 1.0f, 1e-4f);
}

TEST_F(SceneContent, TheSlicerKilledByTheWebLeavesFourPiecesThatOutliveTheEnclosure) {
  LoadScene();
  // Without this, waves would add children of their own under the spawner and could touch the
  // spider or the web while the test runs.
  enemySpawner->canSpawn = false;
  // The Ref turns false once the object is destroyed, which is how the check after the enclosure
  // sees that the slicer died.
  Ref<GameObject> slicer = world.Instantiate(et::kSlicer, {1.2f, 1.1f}, 0.0f, enemySpawner->transform());
  slicer->tag = "Untagged";  // the spider flies through it while the web is laid
  // Waits out the arrival first, since an enemy that is still arriving has its collider off.
  Step(Frames(0.7f));
  Enclose();
  Step(3);
  ASSERT_FALSE(slicer);
  EXPECT_EQ(Under(et::kSlicerPiece), 4);
  EXPECT_EQ(manager->gameManagerData.killedEnemiesInOneRound, 1);
  // Counted again a second later: pieces that were caught by the same enclosure would have dropped
  // the number below four.
  Step(Frames(1.0f));
  EXPECT_EQ(Under(et::kSlicerPiece), 4) << "pieces arrive after the enclosure has gone";
}

TEST_F(SceneContent, TheShooterAndTheTurretSendBulletsTaggedEnemy) {
  LoadScene();
  enemySpawner->canSpawn = false;
  world.Instantiate(et::kShooter, {-1.5f, -1.5f}, 0.0f, enemySpawner->transform());
  world.Instantiate(et::kTurret, {1.5f, -1.5f}, 0.0f, enemySpawner->transform());
  // A bullet lives for many frames and is seen in each of them. Collecting sequence numbers counts
  // it once, so the check below needs two separate bullets, not one seen twice.
  std::set<uint64_t> bullets;
  for (int i = 0; i < Frames(4.5f); ++i) {
    Step();
    for (GameObject* o : world.Objects())
      if (o->name == et::kBullet) {
        bullets.insert(o->sequence());
        EXPECT_EQ(o->tag, "Enemy");
        // Bullets stand at the root of the world, not under the spawner, so the spawner's child
        // count leaves them out.
        EXPECT_EQ(o->transform().parent(), nullptr);
      }
  }
  EXPECT_GE(bullets.size(), 2u);
  EXPECT_FALSE(Tagged("DeathEffect").empty()) << "and they reach the spider";
}

TEST_F(SceneContent, FiveHoopsOneOnTwoWiredAndTheDumpListsThem) {
  LoadScene();
  enemySpawner->canSpawn = false;
  ASSERT_EQ(hoops->transform().childCount(), 5);
  // Every hoop writes to the score label, but just two hold a diamonds counter. The first hoop is
  // one of them, as the dump below confirms.
  int wired = 0;
  for (platform::Transform* t : hoops->transform().children()) {
    auto* h = t->gameObject()->GetComponent<game::HoopRotation>();
    ASSERT_TRUE(h);
    wired += h->diamondsCounter ? 1 : 0;
    EXPECT_EQ(h->scoreText.get(), labels.score);
  }
  EXPECT_EQ(wired, 2);
  Step();
  nlohmann::ordered_json dumped = hs::DumpHoops();
  ASSERT_EQ(dumped.size(), 1u) << "only the first hoop is on at the start";
  EXPECT_EQ(dumped[0]["name"], "Hoop1");
  EXPECT_EQ(dumped[0]["diamonds"], true);

  // The first hoop pays.
  manager->gameManagerData.comboAmount = 2;
  // The spider is put right on the hoop instead of being flown there. With comboAmount at 2, the
  // pick-up brings both the score and the diamonds to 2, in the manager's data and on the labels.
  Vec2 at = hoops->transform().GetChild(0)->position();
  spider->transform().localPosition = at;
  Step(3);
  EXPECT_EQ(manager->gameManagerData.score, 2);
  EXPECT_EQ(labels.score->text, "2");
  EXPECT_EQ(manager->gameManagerData.diamondsCounter, 2);
  EXPECT_EQ(labels.diamonds->text->text, "2");
}

TEST_F(SceneContent, TheDumpListsLiveEnemiesByTemplateAndPlace) {
  LoadScene();
  enemySpawner->canSpawn = false;
  world.Instantiate(et::kDasher, {0.5f, -1.0f}, 0.0f, enemySpawner->transform());
  Ref<GameObject> gone = world.Instantiate(et::kFollower, {-0.5f, 1.0f}, 0.0f, enemySpawner->transform());
  // The world is not stepped between this call and the dump, so the dump must leave the object out
  // by its mark and not by its absence.
  GameObject::Destroy(gone.get());
  nlohmann::ordered_json dumped = et::DumpEnemies();
  ASSERT_EQ(dumped.size(), 1u) << "one marked for removal is not listed";
  EXPECT_EQ(dumped[0]["template"], et::kDasher);
  EXPECT_FLOAT_EQ(dumped[0]["x"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(dumped[0]["y"].get<float>(), -1.0f);
}

TEST_F(SceneContent, ALongRunAtAHighScoreKeepsWavesAtTheirLargestAndEveryTierInPlay) {
  LoadScene();
  spider->tag = "Untagged";  // nothing follows or shoots at a spider that is not there
  manager->gameManagerData.score = 1500;
  Step(Frames(60.0f));
  EXPECT_FLOAT_EQ(enemySpawner->spawnAmount, enemySpawner->maxSpawnAmount);
  EXPECT_EQ(enemySpawner->n, static_cast<int>(enemySpawner->enemySpawnData.size()));
  // Compares the list pointers, so it holds only if the spawner took over the last tier's own
  // list. A copy with the same names would fail.
  EXPECT_EQ(enemySpawner->availableEnemies, enemySpawner->enemySpawnData.back().enemyPrefabs);
  EXPECT_GT(enemySpawner->transform()->childCount(), 30);
  for (platform::Transform* c : enemySpawner->transform()->children()) {
    Vec2 p = c->position();
    EXPECT_LE(std::abs(p.x), 2.2f + 1e-4f);
    EXPECT_LE(std::abs(p.y), 2.2f + 1e-4f);
  }
}

}  // namespace
}  // namespace arenatest

namespace arenatest {
namespace {

// Straight flights across the arena through a hoop placed anywhere on the line: each collects
// it exactly once, also where the spider moves fastest, just after take-off.
TEST_F(SceneContent, AFlightThroughAHoopCollectsItOnceWhereverTheHoopStands) {
  LoadScene();
  enemySpawner->canSpawn = false;
  GameObject* hoop = hoops->transform().GetChild(0)->gameObject();
  auto* h = hoop->GetComponent<game::HoopRotation>();
  // With minimum equal to maximum, a collected hoop has one place to go, (0, -2). That is off the
  // line y = 0, so the rest of the flight cannot collect it again.
  h->minX = h->maxX = 0.0f;  // collected hoops wait out of the way
  h->minY = h->maxY = -2.0f;
  manager->gameManagerData.comboAmount = 1;
  // Starts the spider at the left end of the line. Each shot carries it to the other side, which
  // is why dir flips at the end of every pass.
  spider->transform().localPosition = {-2.41f, 0.0f};
  Step(3);
  float dir = 1.0f;
  for (float x = -1.95f; x <= 1.95f; x += 0.1f) {
    hoop->transform().localPosition = {x, 0.0f};
    // Read afresh for each flight: a difference of 0 means the spider passed through unnoticed, 2
    // that one pass counted twice.
    int before = manager->gameManagerData.hoopsCollectedInOneRound;
    Shoot({dir, 0.0f});
    Step(30);
    EXPECT_EQ(manager->gameManagerData.hoopsCollectedInOneRound, before + 1) << "hoop at x = " << x;
    dir = -dir;
  }
}

}  // namespace
}  // namespace arenatest
