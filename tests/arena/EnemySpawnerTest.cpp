// The enemy spawner: wave timing, wave size from the score and its cap, and the score tiers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "arena/EnemySpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

namespace arenatest {
namespace {

using game::EnemySpawnData;
using game::EnemySpawner;
using platform::GameObject;
using platform::World;

constexpr float kFrame = 1.0f / 60.0f;
// Rounds to the nearest frame, so a product just under a whole number, as float seconds can give,
// does not lose a frame.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

// Each call allocates its own list. Two tiers with the same names therefore hold different
// pointers, which the spawner's tier check relies on.
EnemySpawnData Tier(int minScore, std::vector<std::string> names) {
  EnemySpawnData t;
  t.minScore = minScore;
  t.enemyPrefabs = std::make_shared<std::vector<std::string>>(std::move(names));
  return t;
}

// Runs a real GameManager and spawner in a small world. Tests either step the world to exercise
// the wave timer or call Wave() to get one wave at once, without waiting for it.
class Spawner : public ::testing::Test {
 protected:
  World world;
  game::GameManager* manager = nullptr;
  EnemySpawner* spawner = nullptr;

  void SetUp() override {
    platform::Log::ClearWarnings();
    // A fixed seed makes the random picks and positions repeat from run to run.
    platform::Random::InitState(7);
    // The templates add nothing to their objects; the tests only need the names to tell what was
    // spawned.
    for (const char* name : {"A", "B", "C"}) World::RegisterTemplate(name, [](GameObject&) {});
    manager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>([](EnemySpawner& s) {
      s.enemySpawnData = {Tier(0, {"A"}), Tier(100, {"B"}), Tier(200, {"C"})};
      s.maxSpawnTime = 3.0f;
      s.spawnAmount = 1.0f;
      s.maxSpawnAmount = 10.0f;
    });
  }
  void TearDown() override {
    // Any warning logged during a test fails it, even when its own checks pass.
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }

  void SetScore(int score) { manager->gameManagerData.score = score; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  /// Names of the spawner's children, in order.
  std::vector<std::string> Spawned() const {
    std::vector<std::string> out;
    for (platform::Transform* c : spawner->transform()->children()) out.push_back(c->gameObject()->name);
    return out;
  }
  /// One wave; the names it created.
  std::vector<std::string> Wave() {
    // New enemies are appended to the spawner's children, so those past the old count are this
    // wave's.
    size_t before = Spawned().size();
    spawner->SpawnEnemies();
    std::vector<std::string> all = Spawned();
    return {all.begin() + static_cast<long>(before), all.end()};
  }
};

// The checks fall at frames 27, 33, 207 and 219, that is 0.45, 0.55, 3.45 and 3.65 s. They bracket
// the waves expected at 0.5 s and 3.5 s.
TEST_F(Spawner, TheFirstWaveComesHalfASecondInWithOneEnemyThenEveryPeriod) {
  Step(Frames(0.45f));
  EXPECT_TRUE(Spawned().empty());
  Step(Frames(0.1f));
  EXPECT_EQ(Spawned(), std::vector<std::string>{"A"});
  Step(Frames(2.9f));
  EXPECT_EQ(Spawned().size(), 1u);
  Step(Frames(0.2f));
  EXPECT_EQ(Spawned().size(), 2u) << "the next wave 3 s after the first";
  for (platform::Transform* c : spawner->transform()->children()) {
    platform::Vec2 p = c->position();
    // SetUp() leaves the spawn bounds alone, so these are the limits the component starts with.
    EXPECT_GE(p.x, -2.43f);
    EXPECT_LE(p.x, 2.43f);
    EXPECT_GE(p.y, -2.43f);
    EXPECT_LE(p.y, 2.43f);
    EXPECT_FLOAT_EQ(c->rotation(), 0.0f);
  }
}

TEST_F(Spawner, WavesStandStillWhileTimeIsStoppedOrSpawningIsOff) {
  world.SetTimeScale(0.0f);
  // Five seconds would hold the waves of 0.5 s and 3.5 s if the timer ran.
  Step(Frames(5.0f));
  EXPECT_TRUE(Spawned().empty());
  world.SetTimeScale(1.0f);
  spawner->canSpawn = false;
  Step(Frames(5.0f));
  EXPECT_TRUE(Spawned().empty());
  EXPECT_FLOAT_EQ(spawner->spawnAmount, 1.0f) << "a skipped wave does not touch the wave size";
}

struct SizeCase {
  int score;
  size_t size;
};

class WaveSize : public Spawner, public ::testing::WithParamInterface<SizeCase> {};

// The size is ceil((score + 1) / 80): 79 gives 80 / 80 = 1, while 80 gives 81 / 80, rounded up to
// 2. The largest case, 719, gives 9 and stays under the cap of 10.
TEST_P(WaveSize, FollowsCeilOfScorePlusOneOver80) {
  // A single tier keeps the higher scores from changing the enemy list as well.
  spawner->enemySpawnData = {Tier(0, {"A"})};
  SetScore(GetParam().score);
  EXPECT_EQ(Wave().size(), GetParam().size);
  EXPECT_FLOAT_EQ(spawner->spawnAmount, static_cast<float>(GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(Scores, WaveSize,
                         ::testing::Values(SizeCase{0, 1}, SizeCase{79, 1}, SizeCase{80, 2}, SizeCase{159, 2},
                                           SizeCase{160, 3}, SizeCase{719, 9}));

// Score 150 gives ceil(151 / 80) = 2. That is below 3, so score 250 may give ceil(251 / 80) = 4.
// Now 4 is not below 3, so the next wave is cut to 3, and it stays there at score 900, because 3
// is not below 3 either.
TEST_F(Spawner, TheCapIsTestedAgainstThePreviousWaveSoOneWaveMayExceedIt) {
  spawner->enemySpawnData = {Tier(0, {"A"})};
  spawner->maxSpawnAmount = 3.0f;
  SetScore(150);
  EXPECT_EQ(Wave().size(), 2u);
  SetScore(250);
  EXPECT_EQ(Wave().size(), 4u) << "2 was below the cap, so this wave follows the score";
  EXPECT_EQ(Wave().size(), 3u);
  SetScore(900);
  EXPECT_EQ(Wave().size(), 3u);
}

TEST_F(Spawner, OneTierPassedGivesTheWholeWaveItsListSeveralAreTakenOnePerEnemy) {
  SetScore(0);
  EXPECT_EQ(Wave(), std::vector<std::string>{"A"});
  SetScore(150);
  EXPECT_EQ(Wave(), (std::vector<std::string>{"B", "B"})) << "taken before the wave's first enemy";
  EXPECT_EQ(spawner->n, 2);

  // A fresh spawner meeting a score past both later thresholds.
  spawner->availableEnemies = std::make_shared<std::vector<std::string>>();
  // n counts the tiers already taken, so 0 makes all three available again. A previous size of 0
  // is below the cap, so the wave follows the score.
  spawner->n = 0;
  spawner->spawnAmount = 0.0f;
  SetScore(250);
  // Score 250 gives four enemies. The first three each take the next tier, and the fourth finds
  // none left and keeps the last list.
  EXPECT_EQ(Wave(), (std::vector<std::string>{"A", "B", "C", "C"}));
  EXPECT_EQ(spawner->n, 3);
}

// The expectations compare shared pointers, not names. Both tiers are open at score 0, yet each
// CheckScore() moves on by one only.
TEST_F(Spawner, TiersAreToldApartByWhichListTheyHoldNotByItsContents) {
  spawner->enemySpawnData = {Tier(0, {"A"}), Tier(0, {"A"})};
  spawner->CheckScore();
  EXPECT_EQ(spawner->availableEnemies, spawner->enemySpawnData[0].enemyPrefabs);
  spawner->CheckScore();
  EXPECT_EQ(spawner->availableEnemies, spawner->enemySpawnData[1].enemyPrefabs) << "an equal list is another list";
  EXPECT_EQ(spawner->n, 2);
  spawner->CheckScore();
  EXPECT_EQ(spawner->n, 2) << "no tier left";
}

TEST_F(Spawner, NoTierReachedOrAnEmptyListCreatesNothing) {
  spawner->enemySpawnData = {Tier(50, {"A"})};
  // The score is still 0, below the tier's 50, so the list in use stays empty.
  EXPECT_TRUE(Wave().empty());
  spawner->enemySpawnData = {Tier(0, {})};
  EXPECT_TRUE(Wave().empty());
  spawner->enemySpawnData.clear();
  spawner->availableEnemies = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"C"});
  EXPECT_EQ(Wave(), std::vector<std::string>{"C"}) << "with no tiers the list keeps its scene value";
}

TEST_F(Spawner, RandomDrawsCoverEveryTemplateAndStayInsideTheBounds) {
  spawner->availableEnemies = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"A", "B", "C"});
  spawner->minX = -1.0f;
  spawner->maxX = -0.5f;
  // Equal limits leave one possible y, which is why the check below can be exact while x gets a
  // range.
  spawner->minY = 2.0f;
  spawner->maxY = 2.0f;
  std::set<std::string> seen;
  // With 200 draws from three names, missing one by chance is practically impossible.
  for (int i = 0; i < 200; ++i) {
    seen.insert(spawner->RndEnemy());
    platform::Vec2 p = spawner->RndPos();
    ASSERT_GE(p.x, -1.0f);
    ASSERT_LE(p.x, -0.5f);
    ASSERT_EQ(p.y, 2.0f);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace arenatest
