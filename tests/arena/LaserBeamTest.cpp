// The survival laser: when it comes, what its cycle shows, and what it kills.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/LaserBeam.h"
#include "arena/LaserSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "scenes/LaserSetup.h"
#include "spider/PlayerMovement.h"
#include "state/GameManager.h"

namespace {

using platform::GameObject;
using platform::Vec2;
namespace ls = game::laser_setup;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kDeathTemplate = "LaserTestDeath";

bool Near(Vec2 a, Vec2 b, float tolerance = 1e-4f) { return Vec2::Distance(a, b) <= tolerance; }

class LaserTest : public ::testing::Test {
 protected:
  platform::World world;
  platform::Ref<game::GameManager> manager;
  ls::LaserRig rig{};
  std::vector<std::string> expectedWarnings;

  void SetUp() override {
    platform::Log::ClearWarnings();
    platform::Random::InitState(12345);
    platform::World::RegisterTemplate(kDeathTemplate, [](GameObject& root) { root.tag = "DeathEffect"; });
    manager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    rig = ls::BuildLasers();
  }

  void TearDown() override {
    for (const std::string& w : platform::Log::Warnings()) {
      bool expected = false;
      for (const std::string& e : expectedWarnings) expected = expected || w.find(e) != std::string::npos;
      if (!expected) ADD_FAILURE() << "warning logged: " << w;
    }
  }

  int& Score() { return manager->gameManagerData.score; }

  /// A spider with its death rule, as the survival scene has it.
  GameObject* Spider(Vec2 at) {
    GameObject* s = GameObject::Create("Spider");
    s->tag = "Spider";
    s->transform().localPosition = at;
    GameObject::Create("Graph", &s->transform());
    s->AddComponent<platform::CircleCollider2D>()->radius = 0.1f;
    auto* m = s->AddComponent<game::PlayerMovement>();
    m->isSurvival = true;
    m->PSPlayerDead = kDeathTemplate;
    return s;
  }
  std::vector<GameObject*> Deaths() { return GameObject::FindGameObjectsWithTag("DeathEffect"); }

  /// Replace the beam's anchors with fresh objects at these points.
  void Anchors(game::LaserBeam& beam, const std::vector<Vec2>& at) {
    beam.points.clear();
    for (Vec2 p : at) {
      GameObject* o = GameObject::Create("Anchor");
      o->transform().localPosition = p;
      beam.points.push_back(o);
    }
  }

  /// Drive the laser by hand: the spawner stays quiet.
  void Manual() { rig.spawner->canSpawn = false; }

  void Step(float seconds) {
    for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) world.Step(kFrame);
  }
};

// The two cadence rules of the spawner: nothing before the score threshold, then a laser every
// period whatever the score does afterwards.
TEST_F(LaserTest, NoLaserBeforeMinScoreThenOneEverySpawnTime) {
  rig.spawner->minScore = 5;
  rig.spawner->spawnTime = 3.0f;
  rig.spawner->deactivateTime = {1.0f, 1.0f};
  Score() = 4;
  for (int i = 0; i < 20 * 60; ++i) {
    world.Step(kFrame);
    ASSERT_FALSE(rig.laser->activeSelf()) << "laser before the threshold, at " << platform::Time::time();
  }
  EXPECT_FALSE(rig.spawner->shouldSpawn);

  Score() = 5;
  std::vector<float> ons;
  std::vector<int> onFrames;
  bool was = false;
  for (int i = 0; i < 20 * 60; ++i) {
    world.Step(kFrame);
    bool on = rig.laser->activeSelf();
    if (on && !was) {
      ons.push_back(platform::Time::time());
      onFrames.push_back(0);
      Score() = 0;  // the threshold can no longer be met: lasers keep coming all the same
    }
    if (on) ++onFrames.back();
    was = on;
  }
  // The calls come at 2 s and every 3 s after: the first one after the score is met turns it on.
  ASSERT_GE(ons.size(), 6u);
  EXPECT_GT(ons[0], 20.0f);
  EXPECT_LT(ons[0], 23.0f + 2 * kFrame);
  for (size_t i = 1; i < ons.size(); ++i) EXPECT_NEAR(ons[i] - ons[i - 1], 3.0f, 1.5f * kFrame);
  for (size_t i = 0; i + 1 < onFrames.size(); ++i) EXPECT_NEAR(onFrames[i], 60, 1);
  EXPECT_TRUE(rig.spawner->shouldSpawn);
}

TEST_F(LaserTest, CanSpawnOffKeepsTheLaserAway) {
  rig.spawner->minScore = 0;
  rig.spawner->canSpawn = false;
  for (int i = 0; i < 10 * 60; ++i) {
    world.Step(kFrame);
    ASSERT_FALSE(rig.laser->activeSelf());
  }
  EXPECT_FALSE(rig.spawner->shouldSpawn);
}

// A call while the laser is on schedules one more switch-off; it cuts the next cycle short.
TEST_F(LaserTest, LateSwitchOffCutsTheNextCycleShort) {
  rig.spawner->minScore = 0;
  rig.spawner->spawnTime = 3.0f;
  rig.spawner->deactivateTime = {4.0f, 4.0f};
  std::vector<std::pair<float, float>> spans;
  bool was = false;
  for (int i = 0; i < 10 * 60; ++i) {
    world.Step(kFrame);
    bool on = rig.laser->activeSelf();
    if (on && !was) spans.push_back({platform::Time::time(), -1.0f});
    if (!on && was) spans.back().second = platform::Time::time();
    was = on;
  }
  ASSERT_GE(spans.size(), 2u);
  EXPECT_NEAR(spans[0].second - spans[0].first, 4.0f, 2 * kFrame);  // on at 2, off at 6
  EXPECT_NEAR(spans[1].first, 8.0f, 2 * kFrame);
  EXPECT_NEAR(spans[1].second - spans[1].first, 1.0f, 2 * kFrame);  // the call made at 5 ends it at 9
}

// From the moment the beam starts to grow, every point of the segment kills, also where the
// drawn line has not arrived yet; during the warning nothing does.
TEST_F(LaserTest, BeamKillsAlongItsWholeLengthFromTheStart) {
  Manual();
  const Vec2 p{-2.42f, 0.3f}, q{2.42f, -0.3f};
  Anchors(*rig.beam, {p, q});
  rig.beam->lrWarningAnimationTime = 1.0f;
  rig.beam->laserAnimationTime = 3.0f;
  const float fractions[] = {0.03f, 0.5f, 0.97f};
  for (float f : fractions) Spider(Vec2::Lerp(p, q, f));
  const Vec2 off = Vec2::Lerp(p, q, 0.5f) + Vec2{0.05f, 0.5f};
  Spider(off);
  world.Step(kFrame);

  rig.laser->SetActive(true);
  const Vec2 a = rig.beam->pts.at(0), b = rig.beam->pts.at(1);
  Step(0.95f);
  EXPECT_TRUE(rig.beam->warning());
  EXPECT_TRUE(Deaths().empty()) << "killed by the warning";
  EXPECT_FALSE(rig.beam->edgeColl->enabled());

  int guard = 0;
  while (!rig.beam->edgeColl->enabled() && ++guard < 30) world.Step(kFrame);
  ASSERT_TRUE(rig.beam->edgeColl->enabled());
  Step(3 * kFrame);
  EXPECT_EQ(Deaths().size(), 3u);
  for (GameObject* d : Deaths()) EXPECT_GT(Vec2::Distance(d->transform().position(), off), 0.3f);
  // The drawn beam is still near its start.
  Vec2 tip = rig.beam->lr->GetPosition(1);
  EXPECT_LT(Vec2::Distance(a, tip), 0.1f * Vec2::Distance(a, b));
}

// One cycle, phase by phase, and the warning back at full width in the next cycle.
TEST_F(LaserTest, CycleShowsWarningThenGrowingBeamAndWarningRegainsItsWidth) {
  Manual();
  rig.beam->lrWarningAnimationTime = 1.0f;
  rig.beam->laserAnimationTime = 0.5f;
  auto& beam = *rig.beam;
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    rig.laser->SetActive(true);
    ASSERT_EQ(beam.pts.size(), 2u);
    const Vec2 a = beam.pts[0], b = beam.pts[1];
    EXPECT_TRUE(Near(beam.point1, a) && Near(beam.point2, b));
    Step(0.5f);
    ASSERT_EQ(beam.lrWarning->positionCount(), 2);
    EXPECT_TRUE(Near(beam.lrWarning->GetPosition(0), a) && Near(beam.lrWarning->GetPosition(1), b));
    EXPECT_FLOAT_EQ(beam.lrWarning->widthMultiplier, beam.maxLrWarningWidth);
    EXPECT_EQ(beam.lr->positionCount(), 0);
    EXPECT_FALSE(beam.edgeColl->enabled());

    Step(0.6f);  // the beam has started
    EXPECT_FLOAT_EQ(beam.lrWarning->widthMultiplier, 0.0f);
    ASSERT_EQ(beam.lr->positionCount(), 2);
    EXPECT_TRUE(Near(beam.lr->GetPosition(0), a));
    EXPECT_FALSE(Near(beam.lr->GetPosition(1), b, 0.01f));
    EXPECT_TRUE(beam.edgeColl->enabled());
    ASSERT_EQ(beam.edgeColl->pointCount(), 2);
    EXPECT_TRUE(Near(beam.edgeColl->points()[0], a) && Near(beam.edgeColl->points()[1], b));
    if (cycle == 0) {
      // Off in the middle of the growth: the next cycle starts clean.
      rig.laser->SetActive(false);
      continue;
    }
    Step(0.6f);
    EXPECT_TRUE(Near(beam.lr->GetPosition(1), b));
  }
}

TEST_F(LaserTest, OnTimeShorterThanTheWarningShowsOnlyTheWarning) {
  rig.spawner->minScore = 0;
  rig.spawner->deactivateTime = {0.5f, 0.5f};
  rig.beam->lrWarningAnimationTime = 1.0f;
  bool sawWarning = false;
  for (int i = 0; i < 8 * 60; ++i) {
    world.Step(kFrame);
    sawWarning = sawWarning || (rig.laser->activeSelf() && rig.beam->warning());
    ASSERT_FALSE(rig.beam->edgeColl->enabled());
    ASSERT_EQ(rig.beam->lr->positionCount(), 0);
  }
  EXPECT_TRUE(sawWarning);
}

// Duplicated anchors never give a beam of no length, and the end sprites look outward.
TEST_F(LaserTest, AnchorsAlwaysDifferAndEndSpritesFaceOutward) {
  Manual();
  auto check = [&](const std::vector<Vec2>& allowed, int cycles) {
    std::vector<int> used(allowed.size(), 0);
    for (int i = 0; i < cycles; ++i) {
      rig.laser->SetActive(true);
      const auto& pts = rig.beam->pts;
      ASSERT_EQ(pts.size(), 2u);
      ASSERT_GE(Vec2::Distance(pts[0], pts[1]), 0.00001f);
      for (Vec2 end : pts)
        for (size_t k = 0; k < allowed.size(); ++k)
          if (Near(end, allowed[k], 1e-5f)) ++used[k];
      Vec2 out = (pts[0] - pts[1]) * (1.0f / Vec2::Distance(pts[0], pts[1]));
      const auto& s = rig.beam->laserEndSprites;
      EXPECT_TRUE(Near(s[0]->transform().position(), pts[0]));
      EXPECT_TRUE(Near(s[1]->transform().position(), pts[1]));
      EXPECT_TRUE(Near(s[0]->transform().up(), out, 1e-3f));
      EXPECT_TRUE(Near(s[1]->transform().up(), out * -1.0f, 1e-3f));
      rig.laser->SetActive(false);
    }
    for (size_t k = 0; k < allowed.size(); ++k) EXPECT_GT(used[k], 0) << "anchor " << k << " never used";
  };
  // The scene's own eight anchors.
  std::vector<Vec2> own;
  for (const auto& p : rig.beam->points) own.push_back(p->transform().position());
  ASSERT_EQ(own.size(), 8u);
  check(own, 200);
  // Three copies of one place (one of them a hair away) and one other place.
  const Vec2 p{1, 1}, q{-1, 0.5f};
  Anchors(*rig.beam, {p, p, p + Vec2{0.000001f, 0}, q});
  check({p, q}, 100);
}

// Too few distinct anchors: the cycle is skipped, with one warning for the laser, and the
// game goes on.
TEST_F(LaserTest, FewerThanTwoDistinctAnchorsSkipsTheCycle) {
  Manual();
  expectedWarnings = {"fewer than two distinct anchor points"};
  const Vec2 p{0.5f, 0.5f};
  struct Case {
    const char* name;
    std::vector<Vec2> anchors;
    int gone;  // how many extra anchors are removed before the cycle
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"one", {p}, 0},
      {"one place three times", {p, p, p + Vec2{0.000001f, 0}}, 0},
      {"the others removed", {p}, 2},
  };
  Spider(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Log::ClearWarnings();
    ls::LaserRig own = ls::BuildLasers();
    own.spawner->canSpawn = false;
    Anchors(*own.beam, c.anchors);
    for (int i = 0; i < c.gone; ++i) {
      GameObject* o = GameObject::Create("Doomed");
      o->transform().localPosition = {-1.0f - static_cast<float>(i), 0};
      own.beam->points.push_back(o);
      GameObject::Destroy(o);
    }
    world.Step(kFrame);
    for (int cycle = 0; cycle < 3; ++cycle) {
      own.laser->SetActive(true);
      Step(2.0f);
      EXPECT_TRUE(own.beam->pts.empty());
      EXPECT_FALSE(own.beam->warning());
      EXPECT_EQ(own.beam->lrWarning->positionCount(), 0);
      EXPECT_EQ(own.beam->lr->positionCount(), 0);
      EXPECT_FALSE(own.beam->edgeColl->enabled());
      own.laser->SetActive(false);
    }
    EXPECT_EQ(platform::Log::Warnings().size(), 1u);
  }
  EXPECT_TRUE(Deaths().empty());
}

}  // namespace
