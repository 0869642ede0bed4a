// The survival run's opening as the scene sets it up: on a first run nothing hostile comes while
// the practice enemy waits to be looped; a returning player gets a grace; the first enemies
// arrive far from the spider and slow, and the waves ramp up to the templates' own speed.
#include "arena/EnemyFollowPlayer.h"
#include "arena/EnemySpawner.h"
#include "arena/ShowControlsFirstTime.h"
#include "scenes/EffectsSetup.h"
#include "scenes/EnemyTemplates.h"
#include "support/ArenaFixture.h"

namespace feeltest {
namespace {

using arenatest::ArenaFixture;
using platform::GameObject;
using platform::Vec2;
namespace et = game::enemy_templates;

class Opening : public ArenaFixture {
 protected:
  platform::Ref<game::EnemySpawner> waves;
  platform::Ref<game::ShowControlsFirstTime> tutorial;

  void SetUp() override {
    ArenaFixture::SetUp();
    et::RegisterEnemyTemplates();
  }

  void LoadOpening(bool firstTime) {
    LoadArena();
    manager->gameManagerData.isFirstTimePlaying = firstTime;
    GameObject* obj = et::BuildEnemySpawner();
    waves = obj->GetComponent<game::EnemySpawner>();
    tutorial = game::effects_setup::BuildFirstTimeTutorial(obj);
    Step();
  }

  /// Enemies from waves (the practice enemy aside).
  std::vector<game::EnemyFollowPlayer*> Arrived() const {
    std::vector<game::EnemyFollowPlayer*> out;
    for (auto* e : world.FindObjectsOfType<game::EnemyFollowPlayer>())
      if (e->gameObject() != tutorial->practiceEnemy.get() && !e->gameObject()->markedForRemoval()) out.push_back(e);
    return out;
  }
  void Seconds(float s) { Step(arenatest::Frames(s)); }
};

TEST_F(Opening, AFirstRunHoldsEveryWaveUntilThePracticeEnemyIsLoopedThenGivesAShortGrace) {
  LoadOpening(true);
  ASSERT_TRUE(tutorial->practiceEnemy);
  Seconds(40.0f);
  EXPECT_TRUE(Arrived().empty()) << "nothing arrives while the practice enemy waits";
  EXPECT_FALSE(waves->wavesStarted());

  tutorial->practiceEnemy->GetComponent<game::EnemySurvival>()->Kill();
  Seconds(waves->graceAfterHoldSeconds + 0.4f);
  EXPECT_TRUE(Arrived().empty());
  Seconds(0.2f);
  EXPECT_EQ(Arrived().size(), 1u) << "the first wave, 0.5 s after the grace";
}

TEST_F(Opening, AReturningPlayerGetsTheGraceThenSlowFarFollowersThatRampUp) {
  LoadOpening(false);
  ASSERT_FALSE(tutorial->practiceEnemy);
  Seconds(waves->graceSeconds + 0.4f);
  EXPECT_TRUE(Arrived().empty());
  Seconds(0.2f);
  auto first = Arrived();
  ASSERT_EQ(first.size(), 1u);
  Vec2 d = first[0]->transform()->position() - SpiderAt();
  EXPECT_GE(d.Length(), waves->minPlayerDistance - 1e-4f) << "far from the spider";
  const float firstSpeed = first[0]->speed;

  // Wave by wave the speed climbs to the template's own (reached at rampWaves waves).
  std::vector<float> speeds{firstSpeed};
  for (int wave = 1; wave <= waves->rampWaves; ++wave) {
    for (auto* e : Arrived()) GameObject::Destroy(e->gameObject());
    Seconds(waves->maxSpawnTime);
    auto now = Arrived();
    ASSERT_FALSE(now.empty()) << "wave " << wave;
    speeds.push_back(now[0]->speed);
  }
  EXPECT_NEAR(firstSpeed, waves->startSpeedFactor * speeds.back(), 1e-4f);
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_GT(speeds[i], speeds[i - 1]) << "wave " << i;
}

}  // namespace
}  // namespace feeltest
