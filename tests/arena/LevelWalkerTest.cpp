// Level enemies: in every shipped level, chasers woken at once never walk into a wall while the
// spider sits in the open; a detector wakes an Enemy_Chase; wander points are whole columns; an
// enemy outside a level run dies without one.
#include <gtest/gtest.h>

#include "arena/EnemyLightDetector.h"
#include "arena/EnemyScript.h"
#include "arena/Enemy_Chase.h"
#include "arena/LevelWalker.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "scenes/LevelLayouts.h"
#include "support/LevelScene.h"

namespace leveltest {
namespace {

using platform::GameObject;
using platform::Vec2;

TEST(LevelWalkers, NeverWalkThroughWallsInAnyLevel) {
  game::level_layouts::RegisterLevelTemplates();
  // Each level gets a world of its own and a fixed seed (level 0 uses 1, level 1 uses 2), so a
  // failure repeats on the next run and no object carries over from the level before.
  for (int level = 0; level < game::level_data::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    platform::World world;
    platform::Random::InitState(static_cast<uint64_t>(level) + 1);
    GameObject* spider = GameObject::Create("Spider");
    spider->tag = "Spider";
    GameObject* root = world.Instantiate(game::level_layouts::TemplateName(level), Vec2{0, 0});
    std::vector<game::LevelWalker*> walkers = root->GetComponentsInChildren<game::LevelWalker>();
    // The spider hops between a few open points; every walker that can chase, chases.
    const Vec2 spots[] = {{-2.5f, -4.8f}, {2.5f, 4.8f}, {2.5f, -4.8f}, {-2.5f, 4.8f}};
    for (auto* w : walkers) w->StartChasingPlayer();
    for (int frame = 0; frame < 1200; ++frame) {
      // The spider moves before the step, so that step already sees the new spot. Frames 0 to 299
      // use the first spot, 300 to 599 the second, and the 1200 frames visit all four once.
      spider->transform().localPosition = spots[(frame / 300) % 4];
      world.Step(kFrame);
      // The walkers are looked up again after each step rather than taken from the list above,
      // whose pointers would dangle if a step destroyed one.
      for (auto* w : root->GetComponentsInChildren<game::LevelWalker>()) {
        Vec2 p = w->transform()->position();
        ASSERT_EQ(platform::Physics2D::OverlapCircle(p, 0.12f, platform::Layers::Mask("Walls")), nullptr)
            << w->gameObject()->name << " at (" << p.x << ", " << p.y << ") frame " << frame;
        // A walker that slipped right past a wall would overlap nothing out there, so its position
        // is bounded as well.
        ASSERT_LE(std::fabs(p.x), 3.0f);
        ASSERT_LE(std::fabs(p.y), 5.4f);
      }
    }
  }
}

// The world is declared before the spider because members are initialised in declaration order,
// and the spider is created while the fixture is being built.
class LevelWalkerWorld : public ::testing::Test {
 protected:
  platform::World world;
  GameObject* spider = GameObject::Create("Spider");
  void SetUp() override {
    spider->tag = "Spider";
    spider->transform().localPosition = {2.5f, 0.0f};
    spider->AddComponent<platform::CircleCollider2D>()->radius = 0.1f;
  }
  // Builds a walker by hand. T needs a speedToChase field and must fit the detector's Enemy
  // pointer. A detector radius of zero or less leaves the zone out, so nothing wakes the walker
  // that way.
  template <class T>
  T* Walker(Vec2 at, float detector) {
    GameObject* e = GameObject::Create("Walker");
    e->tag = "Enemy";
    e->transform().localPosition = at;
    e->AddComponent<platform::CircleCollider2D>()->radius = 0.2f;
    e->AddComponent<platform::NavDestinationSetter>();
    e->AddComponent<platform::NavAgent>()->maxSpeed = 0.5f;
    // The chase speed differs from the agent's 0.5 above, so a test can read from maxSpeed whether
    // the chase has begun.
    T* w = e->AddComponent<T>([](T& t) { t.speedToChase = 2.0f; });
    if (detector > 0) {
      // The zone is a child of the walker and so travels with it as it wanders.
      GameObject* zone = GameObject::Create("Detector", &e->transform());
      zone->AddComponent<platform::CircleCollider2D>()->radius = detector;
      zone->AddComponent<game::EnemyLightDetector>()->Enemy = w;
    }
    return w;
  }
};

TEST_F(LevelWalkerWorld, ADetectorWakesAnEnemyChase) {
  auto* chaser = Walker<game::Enemy_Chase>({0, 0}, 1.0f);
  world.Step(kFrame);
  EXPECT_FALSE(chaser->chasing());
  // The spider starts 2.5 from the walker's starting point, well outside the detector radius of
  // 1.0; at 0.8 it is inside.
  spider->transform().localPosition = {0.8f, 0.0f};
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_TRUE(chaser->chasing());
  EXPECT_FALSE(chaser->rndTarget) << "wandering ends for good";
  EXPECT_FLOAT_EQ(chaser->pathAgent->maxSpeed, 2.0f);
}

TEST_F(LevelWalkerWorld, WanderPointsAreWholeColumnsAndTheirTargetGoesWithThem) {
  auto* w = Walker<game::EnemyScript>({0, 0}, 0.0f);
  for (int i = 0; i < 200; ++i) {
    Vec2 p = w->SetRandomPosition();
    // A value equal to its own floor is a whole number, so with the two bounds below x can only be
    // -3, -2, -1, 0, 1 or 2.
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_GE(p.x, -3.0f);
    EXPECT_LE(p.x, 2.0f);
    EXPECT_LE(std::fabs(p.y), 5.4f);
  }
  world.Step(kFrame);
  ASSERT_TRUE(w->rndTarget);
  // This separate Ref outlives the walker and tests false once its object is destroyed. After the
  // web's steps w itself must not be read.
  platform::Ref<GameObject> target = w->rndTarget;
  // No level run on this scene: the death must still go through.
  GameObject* web = GameObject::Create("Web");
  web->tag = "Web";
  auto* area = web->AddComponent<platform::PolygonCollider2D>();
  area->isTrigger = true;
  area->SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  // The walker may have moved during the step, so the web is centred on where it is now.
  Vec2 at = w->transform()->position();
  web->transform().localPosition = at;
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  EXPECT_FALSE(target);
}

}  // namespace
}  // namespace leveltest
