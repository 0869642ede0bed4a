// The spider's fly-in: off play while it flies, back on at arrival when asked.
#include <cmath>

#include "support/SpiderFixture.h"

namespace spidertest {
namespace {

class FlyIn : public SpiderFixture {
 protected:
  void SetUp() override {
    SpiderFixture::SetUp();
    Load({.spiderStart = {1.0f, 1.5f}, .flyIn = true});
  }
  bool PlayOn() const { return shooter->enabled() && playObject->activeSelf(); }
};

TEST_F(FlyIn, SurvivalOpensWithTheSpiderFlyingToTheCentreThenPlayComesOn) {
  EXPECT_FLOAT_EQ(flyIn->moveSpeed, 0.2f);
  // The first frame already moved the spider one frame of the 0.2 s.
  Step(Frames(0.2f) - 2);
  EXPECT_FALSE(PlayOn());
  EXPECT_GT(SpiderAt().Length(), 1e-3f);
  EXPECT_GT(graph->transform().localPosition.y, 0.3f) << "the drawing is lifted (over 0.3 s) while flying";
  Step();
  ExpectNear(SpiderAt(), {0.0f, 0.0f}, 1e-6f);
  EXPECT_TRUE(PlayOn());
  EXPECT_FALSE(flyIn->shouldEnableComponents);

  // The spin settles upright and the drawing comes home within 1 s.
  Step(Frames(1.0f) + 1);
  ExpectNear(graph->transform().localPosition, {0.0f, 0.0f}, 1e-5f);
  float r = std::fmod(spider->transform().rotation(), 360.0f);
  EXPECT_TRUE(std::fabs(r) < 1e-3f || std::fabs(r - 360.0f) < 1e-3f) << r;
  EXPECT_FALSE(world.tweens().IsTweening(static_cast<const platform::Object*>(flyIn.get())));
}

TEST_F(FlyIn, DisabledPlayStaysOffUnlessTheNextArrivalIsAsked) {
  Step(Frames(0.5f));
  ASSERT_TRUE(PlayOn());
  Shoot({0.0f, 1.0f});
  Step(2);
  ASSERT_FALSE(web->lrPts.empty());

  flyIn->DisableComponents();
  EXPECT_FALSE(shooter->enabled());
  EXPECT_FALSE(playObject->activeSelf());
  EXPECT_TRUE(web->lrPts.empty()) << "the web is cleared";
  EXPECT_FALSE(world.tweens().IsTweening("MoveWebTweener"));

  // An explicit time ignores moveSpeed; not asked, play stays off.
  flyIn->StartMoving({1.0f, 0.0f}, 0.55f);
  Step(Frames(0.55f) - 1);
  EXPECT_GT(Vec2::Distance(SpiderAt(), {1.0f, 0.0f}), 1e-4f);
  Step();
  ExpectNear(SpiderAt(), {1.0f, 0.0f}, 1e-6f);
  EXPECT_FALSE(PlayOn());

  // A second flight before the first arrives: only the second arrival runs.
  flyIn->shouldEnableComponents = true;
  flyIn->StartMoving({-1.0f, 0.0f}, 0.5f);
  Step(5);
  flyIn->StartMoving({0.0f, -1.0f});
  Step(Frames(0.2f) - 1);
  EXPECT_FALSE(PlayOn());
  Step();
  EXPECT_TRUE(PlayOn());
  Step(Frames(1.0f));
  ExpectNear(SpiderAt(), {0.0f, -1.0f}, 1e-6f);
}

TEST_F(FlyIn, AimingCancelsTheSettlingAnimation) {
  Step(Frames(0.2f));
  ASSERT_TRUE(PlayOn());
  ASSERT_TRUE(world.tweens().IsTweening(static_cast<const platform::Object*>(flyIn.get())));
  Press({0.0f, 0.5f});
  EXPECT_FALSE(world.tweens().IsTweening(static_cast<const platform::Object*>(flyIn.get())));
  EXPECT_TRUE(world.tweens().IsTweening("PlayerRotateTweenStart"));
  EXPECT_NEAR(graph->transform().localPosition.y, 0.12f, 1e-6f);
}

TEST_F(FlyIn, ScalingSwitchesThePointLight) {
  GameObject* lightObject = GameObject::Create("PointLight", &spider->transform());
  lightObject->SetActive(false);
  flyIn->pointLight = lightObject;
  flyIn->ScaleDown();
  EXPECT_TRUE(lightObject->activeSelf());
  Step(Frames(0.2f));
  ExpectNear(spider->transform().localScale, {0.05f, 0.05f}, 1e-6f);
  flyIn->ScaleUp();
  EXPECT_FALSE(lightObject->activeSelf());
  Step(Frames(0.2f));
  ExpectNear(spider->transform().localScale, {0.14f, 0.14f}, 1e-6f);
}

}  // namespace
}  // namespace spidertest
