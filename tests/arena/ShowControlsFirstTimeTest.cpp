// The first run's practice enemy: placed only on a first-time run, waiting in place, and its
// kill by the web clears the first-time flag for good.
#include <algorithm>

#include "arena/EnemyFollowPlayer.h"
#include "arena/ShowControlsFirstTime.h"
#include "platform/physics/PolygonCollider2D.h"
#include "scenes/Arena.h"
#include "scenes/UiLayout.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using game::EnemyFollowPlayer;

class FirstTimeTutorial : public EffectsFixture {
 protected:
  platform::Ref<game::ShowControlsFirstTime> tutorial;
  platform::Ref<GameObject> spider;

  platform::Ref<GameObject> spawner;

  void LoadTutorial(bool firstTime) {
    Load(
        [this] {
          spawner = GameObject::Create("EnemySpawner");
          spawner->transform().localPosition = {-0.5f, 0.25f};  // not at the origin: the spot must hold
          // The spider stands off to one side, so a follower that moved would leave its spot.
          spider = GameObject::Create("Spider");
          spider->tag = "Spider";
          spider->transform().localPosition = {1.5f, -1.5f};
          tutorial = game::effects_setup::BuildFirstTimeTutorial(spawner.get());
        },
        {.firstTimePlaying = firstTime});
    Frames(1);
  }

  std::vector<EnemyFollowPlayer*> Enemies() const { return world.FindObjectsOfType<EnemyFollowPlayer>(); }

  // The web's enclosed area: a trigger polygon tagged "Web" around `centre`.
  void Enclose(Vec2 centre) {
    GameObject* web = GameObject::Create("Web");
    web->tag = "Web";
    web->SetLayer("Web");
    auto* area = web->AddComponent<platform::PolygonCollider2D>();
    area->isTrigger = true;
    const float h = 0.4f;
    area->SetPaths({{centre + Vec2{-h, -h}, centre + Vec2{h, -h}, centre + Vec2{h, h}, centre + Vec2{-h, h}}});
  }
};

TEST_F(FirstTimeTutorial, AFirstTimeRunPlacesOneStillEnemyAtTheSpawnPoint) {
  LoadTutorial(true);
  ASSERT_EQ(Enemies().size(), 1u);
  EnemyFollowPlayer* enemy = Enemies()[0];
  EXPECT_EQ(enemy->gameObject(), tutorial->practiceEnemy.get());
  EXPECT_EQ(enemy->transform()->parent(), &spawner->transform()) << "with the run's other enemies";
  Vec2 spawn = tutorial->firstSpawnPoint->transform().position();
  EXPECT_FLOAT_EQ(enemy->speed, 0.0f);
  Frames(240);  // well past its first look at the spider
  ASSERT_TRUE(tutorial->practiceEnemy);
  Vec2 at = enemy->transform()->position();
  EXPECT_NEAR(at.x, spawn.x, 1e-5f);
  EXPECT_NEAR(at.y, spawn.y, 1e-5f);
  EXPECT_TRUE(manager->gameManagerData.isFirstTimePlaying) << "only a kill clears the flag";
  // Its marker rides on it (and so goes with it); the hint line stays below it.
  platform::Transform* marker = enemy->transform()->Find("PracticeMarker");
  ASSERT_NE(marker, nullptr);
  platform::Transform* hint = marker->Find("Hint");
  ASSERT_NE(hint, nullptr);
  // Under it as far as the walls allow: the whole line stays inside the inner faces.
  const auto& look = game::ui_layout::UiData().practiceHint;
  const float room =
      game::arena_layout::kHalfSize - game::arena_layout::kWallThickness / 2 - look.wallGap - look.halfWidth;
  EXPECT_NEAR(hint->position().x, std::min(spawn.x, room), 1e-4f);
  EXPECT_LT(hint->position().y, spawn.y - 0.4f);
}

TEST_F(FirstTimeTutorial, ALaterRunPlacesNothing) {
  LoadTutorial(false);
  Frames(60);
  EXPECT_TRUE(Enemies().empty());
  EXPECT_FALSE(tutorial->practiceEnemy);
}

TEST_F(FirstTimeTutorial, EnclosingThePracticeEnemyClearsTheFlagAndTheNextRunHasNone) {
  LoadTutorial(true);
  Frames(60);  // the enemy's warm-up: its collider comes on
  ASSERT_TRUE(tutorial->practiceEnemy);
  Enclose(tutorial->firstSpawnPoint->transform().position());
  Frames(5);
  EXPECT_FALSE(tutorial->practiceEnemy) << "the web killed it";
  EXPECT_FALSE(manager->gameManagerData.isFirstTimePlaying);

  LoadTutorial(manager->gameManagerData.isFirstTimePlaying);
  Frames(60);
  EXPECT_TRUE(Enemies().empty());
}

TEST_F(FirstTimeTutorial, FirstEnemyKilledClearsTheFlag) {
  LoadTutorial(true);
  tutorial->FirstEnemyKilled();
  EXPECT_FALSE(manager->gameManagerData.isFirstTimePlaying);
}

}  // namespace
}  // namespace effectstest
