// The path follower: along a polyline on the canvas at its speed, in real or game time, with one
// report at the end.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/time/Time.h"
#include "platform/ui/PathFollower.h"

namespace {

using namespace uitest;

class PathFollowers : public UiFixture {
 protected:
  // The follower sits under a moved, scaled parent: the path is in canvas pixels all the same.
  GameObject* parent = [this] {
    GameObject* p = GameObject::Create("Panel", &root->transform());
    p->transform().localPosition = {200, 300};
    p->transform().localScale = {2, 2};
    return p;
  }();
  GameObject* mover = [this] {
    GameObject* m = GameObject::Create("Spider", &parent->transform());
    m->transform().localPosition = {50, 50};  // canvas (300, 400)
    return m;
  }();
  PathFollower* follower = mover->AddComponent<PathFollower>([](PathFollower& f) { f.speed = 600; });
  int reports = 0;

  void SetUp() override {
    follower->onReachedEnd.AddListener([this] { ++reports; });
    Frame();  // started
  }
  Vec2 At() const { return Ui::CanvasPosition(*mover); }
};

TEST_F(PathFollowers, FollowsEveryCornerAtItsSpeedAndReportsTheEndOnce) {
  // 300 px right, then 600 px down, then 300 px left: 1200 px, 2 s at 600 px/s.
  follower->SetPath({{{600, 400}, {600, 1000}, {300, 1000}}});
  EXPECT_TRUE(follower->Moving());
  Frames(30);  // 0.5 s: the first corner
  EXPECT_NEAR(At().x, 600, 0.5f);
  EXPECT_NEAR(At().y, 400, 0.5f);
  Frames(45);  // 1.25 s: 450 px down the second leg
  EXPECT_NEAR(At().x, 600, 0.5f);
  EXPECT_NEAR(At().y, 850, 0.5f);
  EXPECT_EQ(reports, 0);
  Frames(46);
  EXPECT_FALSE(follower->Moving());
  EXPECT_TRUE(follower->ReachedEnd());
  EXPECT_NEAR(At().x, 300, 1e-3f);
  EXPECT_NEAR(At().y, 1000, 1e-3f);
  Frames(10);
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(At().x, 300, 1e-3f);
}

TEST_F(PathFollowers, RealTimeMovesWhilePausedGameTimeDoesNot) {
  Time::SetTimeScale(0.0f);
  follower->SetPath({{{900, 400}}});
  Frames(30);
  EXPECT_NEAR(At().x, 600, 0.5f);

  follower->unscaledTime = false;
  Frames(30);
  EXPECT_NEAR(At().x, 600, 0.5f);
  Time::SetTimeScale(1.0f);
  Frames(31);
  EXPECT_NEAR(At().x, 900, 1e-3f);
  EXPECT_EQ(reports, 1);
}

TEST_F(PathFollowers, ANewPathStartsOverFromHereAndAnEmptyOneStopsSilently) {
  follower->faceMotion = true;
  follower->SetPath({{{900, 400}}});
  Frames(30);  // halfway, facing right
  EXPECT_NEAR(mover->transform().localRotation, 0.0f, 1e-3f);
  follower->SetPath({{{600, 100}}});  // straight up from (600, 400)
  EXPECT_FALSE(follower->ReachedEnd());
  Frames(15);
  EXPECT_NEAR(At().x, 600, 0.5f);
  EXPECT_NEAR(At().y, 250, 0.5f);
  EXPECT_NEAR(mover->transform().localRotation, 90.0f, 1e-3f);  // up is a quarter turn left

  follower->SetPath({});
  EXPECT_FALSE(follower->Moving());
  Frames(60);
  EXPECT_NEAR(At().y, 250, 0.5f);
  EXPECT_EQ(reports, 0);
}

}  // namespace
