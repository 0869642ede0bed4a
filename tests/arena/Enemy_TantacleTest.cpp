/*
 * Steps a small world by hand and checks how a chain of points follows a body that turns and
 * moves. The fixture tests call Make to build the objects, then world.Step, and only then read the
 * results. Expected positions are worked out from the root and the trail direction, and some tests
 * also compare the line renderer's points with the tentacle's own. The last test needs no world:
 * it calls the static smoothing function directly and passes the same velocity variable back in on
 * each call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/Enemy_Tantacle.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

using game::Enemy_Tantacle;
using platform::GameObject;
using platform::LineRenderer;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A body whose right axis sets the trail, a root child that wiggles, and a tentacle of five
// points half a unit apart.
struct Tentacle : ::testing::Test {
  World world;
  GameObject* body = nullptr;
  GameObject* root = nullptr;
  Enemy_Tantacle* tentacle = nullptr;
  LineRenderer* lr = nullptr;

  // With both defaults at zero the wiggle formula, sin(t * 0) * 0, gives no rotation, so the tests
  // on the points see only the body's motion.
  void Make(float wiggleMagnitude = 0.0f, float wiggleSpeed = 0.0f) {
    body = GameObject::Create("Body");
    body->transform().localPosition = {1, 1};
    root = GameObject::Create("Root", &body->transform());
    root->transform().localPosition = {0, 0};  // turning the body keeps the root in place
    GameObject* leg = GameObject::Create("Leg", &body->transform());
    lr = leg->AddComponent<LineRenderer>();
    tentacle = leg->AddComponent<Enemy_Tantacle>([&](Enemy_Tantacle& t) {
      t.length = 5;
      t.targetDist = 0.5f;
      t.smoothSpeed = 0.1f;
      t.targetDir = body;
      t.wiggleDir = root;
      t.wiggleMagnitude = wiggleMagnitude;
      t.wiggleSpeed = wiggleSpeed;
    });
  }
  Vec2 Root() const { return root->transform().position(); }
};

// With the root at (1, 1) and the trail along +x, the points belong at x = 1, 1.5, 2, 2.5 and 3,
// all with y = 1.
TEST_F(Tentacle, StartsLaidStraightAlongTheTrailAndDrawsItsPoints) {
  Make();
  world.Step(kDt);
  ASSERT_EQ(tentacle->points().size(), 5u);
  ASSERT_EQ(lr->positionCount(), 5);
  for (int i = 0; i < 5; ++i) {
    Vec2 expected = Root() + Vec2{0.5f * static_cast<float>(i), 0};
    EXPECT_NEAR(tentacle->points()[static_cast<size_t>(i)].x, expected.x, 1e-5f) << i;
    EXPECT_NEAR(tentacle->points()[static_cast<size_t>(i)].y, expected.y, 1e-5f) << i;
    EXPECT_EQ(lr->GetPosition(i), tentacle->points()[static_cast<size_t>(i)]) << i;
  }
}

// Angle (degrees) between the new trail direction and the root-to-point direction.
float Lag(Vec2 root, Vec2 p, Vec2 trail) {
  Vec2 d = (p - root).Normalized();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN and
  // the comparisons on the lag would fail.
  return std::acos(std::clamp(Vec2::Dot(d, trail), -1.0f, 1.0f)) * platform::kRad2Deg;
}

TEST_F(Tentacle, TurningTrailsSmoothlyWithTheTipLaggingMost) {
  Make();
  world.Step(kDt);
  body->transform().localRotation = 90.0f;  // trail now points up
  const Vec2 up{0, 1};

  std::vector<float> firstLags;
  for (int frame = 0; frame < 6; ++frame) {
    world.Step(kDt);
    const auto& p = tentacle->points();
    EXPECT_EQ(lr->positions(), p);
    // Point 0 is the root and has no direction from itself, so the comparisons begin with point 2
    // against point 1.
    for (size_t i = 2; i < p.size(); ++i)
      EXPECT_GT(Lag(Root(), p[i], up), Lag(Root(), p[i - 1], up) + 1e-3f) << "frame " << frame << " point " << i;
    if (frame == 0)
      for (size_t i = 1; i < p.size(); ++i) firstLags.push_back(Lag(Root(), p[i], up));
  }
  // Moving, not jumping: after one frame every point still lags, but less than the full turn.
  for (float lag : firstLags) {
    EXPECT_GT(lag, 1.0f);
    // The old line lay 90 degrees from up, so a lag under 89.99 shows that even the tip has begun
    // to turn.
    EXPECT_LT(lag, 90.0f - 0.01f);
  }
  // It settles on the new straight line.
  for (int i = 0; i < 180; ++i) world.Step(kDt);
  for (size_t i = 0; i < tentacle->points().size(); ++i) {
    Vec2 expected = Root() + up * (0.5f * static_cast<float>(i));
    EXPECT_NEAR(tentacle->points()[i].x, expected.x, 1e-3f) << i;
    EXPECT_NEAR(tentacle->points()[i].y, expected.y, 1e-3f) << i;
  }
}

TEST_F(Tentacle, MovingBodyDragsThePointsBehindAndTimeScaleZeroFreezesThem) {
  Make();
  world.Step(kDt);
  const std::vector<Vec2> before = tentacle->points();
  body->transform().localPosition += Vec2{0, 2};
  world.Step(kDt);
  const auto& p = tentacle->points();
  EXPECT_NEAR(p[0].y - before[0].y, 2.0f, 1e-5f);  // the root goes with the body at once
  for (size_t i = 2; i < p.size(); ++i) EXPECT_LT(p[i].y - before[i].y, p[i - 1].y - before[i - 1].y) << i;
  EXPECT_GT(p.back().y - before.back().y, 0.0f);

  world.SetTimeScale(0.0f);
  // One frame runs at scale zero before the snapshot; the five after it must leave the points
  // exactly equal, with no tolerance for drift.
  world.Step(kDt);
  const std::vector<Vec2> frozen = tentacle->points();
  for (int i = 0; i < 5; ++i) world.Step(kDt);
  EXPECT_EQ(tentacle->points(), frozen);
}

TEST_F(Tentacle, RootWigglesWithGameTime) {
  Make(/*wiggleMagnitude=*/20.0f, /*wiggleSpeed=*/3.0f);
  for (int i = 0; i < 40; ++i) {
    world.Step(kDt);
    const float t = static_cast<float>(world.clock().time);
    EXPECT_NEAR(root->transform().localRotation, std::sin(t * 3.0f) * 20.0f, 1e-3f);
  }
  // Guards the loop above, which would also pass with a clock stuck at zero, as sin(0) * 20 is 0.
  EXPECT_NE(root->transform().localRotation, 0.0f);
}

TEST(TantacleSmoothDamp, ApproachesWithoutOvershootAndHoldsWithoutTime) {
  Vec2 v{};
  Vec2 p{0, 0};
  float lastGap = 1.0f;
  for (int i = 0; i < 200; ++i) {
    p = Enemy_Tantacle::SmoothDamp(p, {1, 0}, v, 0.1f, kDt);
    ASSERT_LE(p.x, 1.0f);
    // The gap may stay equal or shrink but not grow, so swinging back from the target fails too.
    ASSERT_LE(1.0f - p.x, lastGap);
    lastGap = 1.0f - p.x;
  }
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  Vec2 still{0, 0};
  EXPECT_EQ(Enemy_Tantacle::SmoothDamp({3, 4}, {0, 0}, still, 0.1f, 0.0f), Vec2(3, 4));
  Vec2 w{};
  Vec2 q = Enemy_Tantacle::SmoothDamp({0, 0}, {1, 1}, w, 0.0f, kDt);  // zero smoothing time
  EXPECT_TRUE(platform::IsFinite(q) && platform::IsFinite(w));
}

}  // namespace
