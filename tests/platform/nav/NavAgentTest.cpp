// The grid path-finding: ways around walls, unreachable points, agents that walk, re-plan
// toward a moving target, report the end of their way and follow a scaled level.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/nav/GridPath.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 10 x 10 grid of unit cells with a wall along column 5 from row 0 to row 8 (a gap at row 9).
GridPath WalledGrid() {
  GridPath g;
  g.Reset({0, 0}, 1.0f, 10, 10);
  for (int r = 0; r < 9; ++r) g.SetBlocked(5, r, true);
  return g;
}

bool PathCrossesBlocked(const GridPath& g, Vec2 from, const std::vector<Vec2>& path) {
  Vec2 at = from;
  for (Vec2 p : path) {
    if (!g.LineFree(at, p)) return true;
    at = p;
  }
  return false;
}

TEST(GridPathTest, FindsWaysAroundWallsAndAnswersUnreachablePoints) {
  GridPath g = WalledGrid();
  struct Case {
    const char* name;
    Vec2 from, to;
    bool reaches;
    Vec2 end;  // where the way ends
  } cases[] = {
      {"straight line", {1.5f, 1.5f}, {3.5f, 2.5f}, true, {3.5f, 2.5f}},
      {"around the wall through the gap", {2.5f, 1.5f}, {8.5f, 1.5f}, true, {8.5f, 1.5f}},
      {"goal inside the wall: nearest free cell", {2.5f, 1.5f}, {5.5f, 4.5f}, false, {4.5f, 4.5f}},
      {"goal outside the grid", {2.5f, 1.5f}, {-4.0f, 1.5f}, false, {0.5f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool reaches = !c.reaches;
    std::vector<Vec2> path = g.Find(c.from, c.to, &reaches);
    EXPECT_EQ(reaches, c.reaches);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, c.end.x, 1e-4f);
    EXPECT_NEAR(path.back().y, c.end.y, 1e-4f);
    EXPECT_FALSE(PathCrossesBlocked(g, c.from, path));
  }

  // Walled off entirely: the way ends at the reachable cell nearest to the goal.
  g.SetBlocked(5, 9, true);
  bool reaches = true;
  std::vector<Vec2> path = g.Find({1.5f, 1.5f}, {8.5f, 1.5f}, &reaches);
  EXPECT_FALSE(reaches);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, 4.5f, 1e-4f);
  EXPECT_NEAR(path.back().y, 1.5f, 1e-4f);

  // Standing on a blocked cell: the way first steps off it.
  path = g.Find({5.5f, 3.5f}, {1.5f, 3.5f}, &reaches);
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(g.BlockedAt(path.front()));
  EXPECT_TRUE(reaches);
}

class NavAgentTest : public ::testing::Test {
 protected:
  World world;
  GameObject* level = GameObject::Create("Level");
  NavGrid* grid = nullptr;
  NavAgent* agent = nullptr;
  NavDestinationSetter* setter = nullptr;
  GameObject* target = GameObject::Create("Target");

  void SetUp() override {
    grid = level->AddComponent<NavGrid>([](NavGrid& g) {
      g.min = {-3, -3};
      g.max = {3, 3};
      g.cellSize = 0.1f;
      g.agentRadius = 0.2f;
    });
    // A wall across the middle from x = -3 to 1.5: the way from below to above goes round its right end.
    Wall({-0.75f, 0.0f}, {4.5f, 0.2f});
    GameObject* enemy = GameObject::Create("Enemy", &level->transform());
    enemy->transform().localPosition = {-1.0f, -1.5f};
    setter = enemy->AddComponent<NavDestinationSetter>();
    agent = enemy->AddComponent<NavAgent>([](NavAgent& a) { a.maxSpeed = 2.0f; });
    setter->target = target;
  }
  void Wall(Vec2 at, Vec2 size) {
    GameObject* w = GameObject::Create("Wall", &level->transform());
    w->SetLayer("Walls");
    w->transform().localPosition = at;
    w->AddComponent<BoxCollider2D>()->size = size;
  }
  bool TouchesWall() {
    Vec2 p = agent->transform()->position();
    float r = 0.15f * level->transform().localScale.x;
    return Physics2D::OverlapCircle(p, r, Layers::Mask("Walls")) != nullptr;
  }
  /// Frames until the agent reports the end of its way (at most `limit`); -1 if never. Checks
  /// the agent stays clear of the wall every frame.
  int WalkToEnd(int limit) {
    for (int n = 1; n <= limit; ++n) {
      world.Step(kFrame);
      EXPECT_FALSE(TouchesWall()) << "frame " << n;
      if (agent->reachedEndOfPath()) return n;
    }
    return -1;
  }
};

TEST_F(NavAgentTest, WalksAroundTheWallAndReportsTheEndEachFrameItStandsThere) {
  target->transform().localPosition = {-1.0f, 1.5f};
  int frames = WalkToEnd(600);
  ASSERT_GT(frames, 0);
  // Straight up is 3 units (1.5 s at 2 units/s); round the wall's end it is longer.
  EXPECT_GT(frames, 150);
  EXPECT_NEAR(agent->transform()->position().x, -1.0f, 0.06f);
  EXPECT_NEAR(agent->transform()->position().y, 1.5f, 0.06f);
  world.Step(kFrame);
  EXPECT_TRUE(agent->reachedEndOfPath()) << "still standing at the end";
  target->transform().localPosition = {1.0f, 2.0f};
  world.Step(kFrame);
  EXPECT_FALSE(agent->reachedEndOfPath()) << "a new destination is a new way";
}

TEST_F(NavAgentTest, FollowsAMovingTarget) {
  agent->maxSpeed = 3.0f;
  target->transform().localPosition = {-2.0f, -2.0f};
  for (int n = 0; n < 240; ++n) {
    // The target circles below the wall.
    float a = static_cast<float>(n) * 0.03f;
    target->transform().localPosition = {-1.0f + std::cos(a), -1.8f + 0.8f * std::sin(a)};
    world.Step(kFrame);
    ASSERT_FALSE(TouchesWall());
  }
  EXPECT_LT(Vec2::Distance(agent->transform()->position(), target->transform().position()), 0.4f);
}

TEST_F(NavAgentTest, AnUnreachablePointEndsTheWayAtTheNearestReachableCell) {
  // Walled in from the right and above: the top side is out of reach.
  Wall({2.25f, 0.0f}, {1.5f, 0.2f});
  target->transform().localPosition = {0.0f, 2.0f};
  int frames = WalkToEnd(600);
  ASSERT_GT(frames, 0) << "a wanderer must never freeze";
  EXPECT_FALSE(agent->reachesDestination());
  EXPECT_LT(agent->transform()->position().y, 0.0f);
  EXPECT_GT(agent->transform()->position().y, -0.45f) << "as near the goal as the wall allows";
}

TEST_F(NavAgentTest, TheGridFollowsTheLevelWhileItIsScaled) {
  grid->Bake();  // baked at full size
  level->transform().localScale = {0.37f, 0.37f};
  // A target below the level's wall in level units, given in world units.
  target->transform().localPosition = level->transform().TransformPoint({-1.0f, 1.5f});
  int frames = WalkToEnd(900);
  ASSERT_GT(frames, 0);
  Vec2 local = level->transform().InverseTransformPoint(agent->transform()->position());
  EXPECT_NEAR(local.x, -1.0f, 0.06f);
  EXPECT_NEAR(local.y, 1.5f, 0.06f);
}

}  // namespace
