// Wall pieces that move by themselves: sliding blades, spinning bars, turning bounce pads, and
// where the survival arena puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arena/WallBounceRotation.h"
#include "arena/WallEnemyBlade.h"
#include "arena/WallEnemySurvivalRotate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "scenes/MovingWallsSetup.h"
#include "scenes/SurvivalData.h"

namespace {

using platform::GameObject;
using platform::Vec2;
namespace mw = game::moving_walls;

constexpr float kFrame = 1.0f / 60.0f;

class WallsTest : public ::testing::Test {
 protected:
  platform::World world;

  void SetUp() override {
    platform::Log::ClearWarnings();
    platform::Random::InitState(99);
  }
  void TearDown() override {
    for (const std::string& w : platform::Log::Warnings()) ADD_FAILURE() << "warning logged: " << w;
  }
  void Step(float seconds) {
    for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) world.Step(kFrame);
  }
  game::WallEnemyBlade* Blade(Vec2 at, bool vertical, bool left) {
    GameObject* o = GameObject::Create("Blade");
    o->transform().localPosition = at;
    return o->AddComponent<game::WallEnemyBlade>([&](game::WallEnemyBlade& b) {
      b.vertical = vertical;
      b.left = left;
    });
  }
  static float Axis(const GameObject& o, bool vertical) {
    return vertical ? o.transform().localPosition.y : o.transform().localPosition.x;
  }
};

// Every blade draws its own slide, on its own axis, in its own direction, and slides to the
// end and back for ever with the slide's own timing.
TEST_F(WallsTest, BladesSlideTheirOwnAmountAtTheirOwnPace) {
  struct Case {
    bool vertical, left;
  };
  const Case cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  const Vec2 start{0.7f, -0.4f};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vertical ? "vertical" : "horizontal") + (c.left ? " +" : " -"));
    std::vector<game::WallEnemyBlade*> blades;
    for (int i = 0; i < 12; ++i) blades.push_back(Blade(start, c.vertical, c.left));
    std::vector<float> amounts, durations;
    for (auto* b : blades) {
      float r = b->endPos - (c.vertical ? start.y : start.x);
      EXPECT_TRUE(c.left ? r > 0 : r < 0);
      EXPECT_GE(std::fabs(r), 0.15f - 1e-5f);
      EXPECT_LE(std::fabs(r), 0.25f + 1e-5f);
      EXPECT_GE(b->duration, 0.4f);
      EXPECT_LE(b->duration, 0.6f);
      amounts.push_back(r);
      durations.push_back(b->duration);
    }
    std::sort(amounts.begin(), amounts.end());
    std::sort(durations.begin(), durations.end());
    EXPECT_GT(amounts.back() - amounts.front(), 0.02f) << "same settings, same slide";
    EXPECT_GT(durations.back() - durations.front(), 0.05f) << "same settings, same pace";

    // Follow one blade: within its slide, the other axis fixed, at the far end after one
    // duration and back home after two.
    game::WallEnemyBlade* b = blades[0];
    GameObject& o = *b->gameObject();
    const float home = Axis(o, c.vertical);
    const float d = b->duration;
    float lo = std::min(home, b->endPos) - 1e-4f, hi = std::max(home, b->endPos) + 1e-4f;
    float t = 0.0f;
    bool atFar = false, backHome = false;
    float started = -1.0f;
    while (t < 3 * d + 0.1f) {
      world.Step(kFrame);
      t += kFrame;
      float v = Axis(o, c.vertical);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      ASSERT_FLOAT_EQ(Axis(o, !c.vertical), c.vertical ? start.x : start.y);
      if (started < 0 && std::fabs(v - home) > 1e-6f) started = t - kFrame;
      if (started >= 0 && std::fabs(t - started - d) < kFrame * 0.5f) atFar = std::fabs(v - b->endPos) < 2e-3f;
      if (started >= 0 && std::fabs(t - started - 2 * d) < kFrame * 0.5f) backHome = std::fabs(v - home) < 2e-3f;
    }
    EXPECT_TRUE(atFar);
    EXPECT_TRUE(backHome);
    for (auto* x : blades) GameObject::Destroy(x->gameObject());
    world.Step(kFrame);
  }
}

// The level run stops every tween with the int id 1 when a level ends: each blade stays where
// it is.
TEST_F(WallsTest, BladesStopWhereTheyAreWhenTheLevelEnds) {
  std::vector<game::WallEnemyBlade*> blades = {Blade({0, 0}, false, true), Blade({1, 1}, true, false),
                                               Blade({-1, 0.5f}, true, true)};
  Step(0.3f);
  EXPECT_EQ(world.tweens().Kill(game::WallEnemyBlade::kTweenId), 3);
  std::vector<Vec2> frozen;
  for (auto* b : blades) frozen.push_back(b->transform()->localPosition);
  Step(1.0f);
  for (size_t i = 0; i < blades.size(); ++i) {
    EXPECT_FLOAT_EQ(blades[i]->transform()->localPosition.x, frozen[i].x);
    EXPECT_FLOAT_EQ(blades[i]->transform()->localPosition.y, frozen[i].y);
  }
}

// Spinning goes on turn after turn in game time: slowed in slow motion, still at time scale 0.
TEST_F(WallsTest, SpinningPiecesFollowTheTimeScale) {
  struct Case {
    bool clockwise;
    float sign;
  };
  for (const Case c : {Case{true, -1.0f}, Case{false, 1.0f}}) {
    SCOPED_TRACE(c.clockwise ? "clockwise" : "counter-clockwise");
    platform::Time::SetTimeScale(1.0f);
    world.Step(kFrame);
    GameObject* o = GameObject::Create("Spinner");
    o->AddComponent<game::WallEnemySurvivalRotate>([&](game::WallEnemySurvivalRotate& r) {
      r.rotationSpeed = 120.0f;
      r.clockwise = c.clockwise;
    });
    world.Step(kFrame);  // first-frame hook: the spin starts with the next tween pass
    float r0 = o->transform().localRotation;
    Step(4.5f);  // one and a half turns: each turn goes on from the last
    EXPECT_NEAR(o->transform().localRotation - r0, c.sign * 540.0f, 3.0f);

    platform::Time::SetTimeScale(0.25f);
    world.Step(kFrame);
    float r1 = o->transform().localRotation;
    Step(2.0f);
    EXPECT_NEAR(o->transform().localRotation - r1, c.sign * 60.0f, 1.5f);

    platform::Time::SetTimeScale(0.0f);
    world.Step(kFrame);
    float r2 = o->transform().localRotation;
    Step(2.0f);
    EXPECT_FLOAT_EQ(o->transform().localRotation, r2);
    platform::Time::SetTimeScale(1.0f);
    GameObject::Destroy(o);
    world.Step(kFrame);
  }
}

TEST_F(WallsTest, SpinningPieceWithoutSpeedStandsStill) {
  for (float speed : {0.0f, -30.0f, NAN}) {
    GameObject* o = GameObject::Create("Spinner");
    o->transform().localRotation = 10.0f;
    o->AddComponent<game::WallEnemySurvivalRotate>([&](game::WallEnemySurvivalRotate& r) { r.rotationSpeed = speed; });
    Step(1.0f);
    EXPECT_FLOAT_EQ(o->transform().localRotation, 10.0f) << speed;
  }
}

// A turning pad keeps its x axis 30 degrees clockwise of the direction to the spider, and
// stops turning once there is no spider.
TEST_F(WallsTest, TurningPieceFollowsTheSpiderAndStopsWithoutOne) {
  GameObject* spider = GameObject::Create("Spider");
  spider->tag = "Spider";
  GameObject* pad = mw::BuildTurningWall(nullptr, "Pad", {1, 1}, 0.7f);
  struct Case {
    Vec2 spider;
    float rotation;
  };
  const Case cases[] = {{{2, 2}, 15.0f}, {{1, 3}, 60.0f}, {{-1, 1}, 150.0f}, {{1, -1}, -120.0f}};
  for (const Case& c : cases) {
    spider->transform().localPosition = c.spider;
    world.Step(kFrame);
    float r = std::remainder(pad->transform().rotation() - c.rotation, 360.0f);
    EXPECT_NEAR(r, 0.0f, 1e-3f) << c.spider.x << "," << c.spider.y;
  }
  // On the pad itself: no direction, no NaN.
  spider->transform().localPosition = {1, 1};
  world.Step(kFrame);
  EXPECT_TRUE(std::isfinite(pad->transform().rotation()));

  spider->transform().localPosition = {2, 2};
  world.Step(kFrame);
  const float last = pad->transform().rotation();
  GameObject::Destroy(spider);
  Step(0.5f);
  EXPECT_FLOAT_EQ(pad->transform().rotation(), last);
}

// The survival sets: every piece deadly or bouncing by its tag, on the layer shots end at, and
// wholly inside the arena's inner faces (+-2.42) wherever it slides or turns.
TEST_F(WallsTest, SurvivalPiecesStandInsideTheArena) {
  GameObject* spider = GameObject::Create("Spider");
  spider->tag = "Spider";
  GameObject* blades = mw::BuildSurvivalBlades();
  GameObject* spinners = mw::BuildSurvivalSpinningWalls();
  GameObject* turners = mw::BuildSurvivalTurningWalls();
  struct Set {
    GameObject* root;
    const char* tag;
    size_t count;
  };
  const Set sets[] = {{blades, "Wall_Enemy", game::survival_data::ModesData().blades.size()},
                      {spinners, "Wall_Enemy", 2},
                      {turners, "Wall_Bounce", 2}};
  const int walls = platform::Layers::NameToLayer("Walls");
  const float face = 2.42f;
  for (const Set& s : sets) {
    auto colliders = s.root->GetComponentsInChildren<platform::Collider2D>();
    ASSERT_EQ(colliders.size(), s.count) << s.root->name;
    for (auto* c : colliders) {
      EXPECT_EQ(c->tag(), s.tag);
      EXPECT_EQ(c->layer(), walls);
    }
  }
  const Vec2 spiderSpots[] = {{0, 0}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}};
  std::vector<platform::Collider2D*> all;
  for (const Set& s : sets)
    for (auto* c : s.root->GetComponentsInChildren<platform::Collider2D>()) all.push_back(c);
  for (int i = 0; i < 6 * 60; ++i) {
    spider->transform().localPosition = spiderSpots[(i / 30) % 5];
    world.Step(kFrame);
    for (auto* c : all) {
      platform::Aabb box = c->Bounds();
      // Blades are half sunk into a wall; everything else stands clear of the walls.
      const float slack = c->tag() == "Wall_Enemy" && c->gameObject()->GetComponent<game::WallEnemyBlade>()
                              ? mw::kBladeRadius + 1e-3f
                              : 0.0f;
      ASSERT_GE(box.min.x, -face - slack) << c->gameObject()->name;
      ASSERT_LE(box.max.x, face + slack) << c->gameObject()->name;
      ASSERT_GE(box.min.y, -face - slack) << c->gameObject()->name;
      ASSERT_LE(box.max.y, face + slack) << c->gameObject()->name;
    }
  }
  // The spider arrives at the centre: nothing deadly comes near it.
  for (auto* c : all) {
    if (c->tag() != "Wall_Enemy") continue;
    platform::Aabb box = c->Bounds();
    float dx = std::max({box.min.x, 0.0f - box.max.x, 0.0f});
    float dy = std::max({box.min.y, 0.0f - box.max.y, 0.0f});
    EXPECT_GT(std::hypot(dx, dy), 0.8f) << c->gameObject()->name;
  }
}

}  // namespace
