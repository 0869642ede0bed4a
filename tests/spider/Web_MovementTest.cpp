// The web line: enclosures made by crossing the laid line, the combo target, and the clean-up
// when the tip arrives.
#include <string>
#include <vector>

#include "support/SpiderFixture.h"

namespace spidertest {
namespace {

// The first two shots of every web here: up from the spider (at the origin) to P1 = (0, 2.41),
// then down-right to P2 = (2.41, 0). The combo target lands on P0-P1 between y = 0.44 and 1.1.
constexpr Vec2 kP0{0.0f, 0.0f};
constexpr Vec2 kP1{0.0f, 2.41f};
constexpr Vec2 kP2{2.41f, 0.0f};

class WebFixture : public SpiderFixture {
 protected:
  void LayTwoSegments() {
    Shoot({0.0f, 1.0f});
    Step(30);
    Shoot({1.0f, -1.0f});
    Step(30);
    ASSERT_EQ(web->lrPts.size(), 3u);
    ExpectNear(SpiderAt(), kP2);
  }
};

struct PlainCase {
  const char* name;
  bool comboTarget;
  bool comboLabel;
  int comboAfter;  // from 4 before the enclosure
};

class PlainEnclosure : public WebFixture, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainEnclosure, CrossingTheFirstSegmentEnclosesP1P2AndTheCrossing) {
  const PlainCase& c = GetParam();
  Load({.comboTarget = c.comboTarget, .comboLabel = c.comboLabel});
  manager->gameManagerData.comboAmount = 4;

  Shoot({0.0f, 1.0f});
  Step(30);
  Shoot({1.0f, -1.0f});
  Step(30);
  EXPECT_EQ(static_cast<bool>(web->comboTarget), c.comboTarget) << "the target comes with the second shot";
  if (c.comboTarget) {
    Vec2 t = web->comboTarget->transform().position();
    EXPECT_NEAR(t.x, 0.0f, 1e-4f);
    EXPECT_GE(t.y, 2.41f / 5.5f - 1e-4f);
    EXPECT_LE(t.y, 2.41f / 2.2f + 1e-4f);
    EXPECT_NEAR(web->comboTarget->transform().rotation(), 90.0f, 1e-3f) << "turned along the segment";
  }
  EXPECT_EQ(web->polyColl->pathCount(), 0) << "two segments never close anything";

  // Third shot from P2 crosses P0-P1 at E = (0, 2), well above the target.
  const Vec2 e{0.0f, 2.0f};
  Shoot(e - kP2);
  ASSERT_EQ(web->polyColl->pathCount(), 1);
  const std::vector<Vec2>& path = web->polyColl->GetPath(0);
  ASSERT_EQ(path.size(), 3u);
  ExpectNear(path[0], kP1);
  ExpectNear(path[1], kP2);
  ExpectNear(path[2], e);
  EXPECT_TRUE(web->polyColl->isTrigger);
  ExpectNear(web->endPoint, e);
  EXPECT_EQ(manager->gameManagerData.comboAmount, c.comboAfter);
  if (c.comboLabel) {
    EXPECT_EQ(comboLabel->text, "x1");
  }

  // The tip travels to the crossing in speedUp x 2; the line clears on arrival.
  Step(Frames(kTipUp * 2.0f) - 2);
  EXPECT_EQ(web->lr->positionCount(), 4);
  Step();
  EXPECT_EQ(web->lr->positionCount(), 0);
  EXPECT_TRUE(web->lrPts.empty());
  EXPECT_FALSE(web->edgeColl->enabled());
  EXPECT_FALSE(web->comboTarget);
  EXPECT_TRUE(manager->gameManagerData.canIncreaseCombo);

  // The enclosure stays 0.4 s longer.
  Step(Frames(0.38f));
  EXPECT_EQ(web->polyColl->pathCount(), 1);
  Step(Frames(0.04f));
  EXPECT_EQ(web->polyColl->pathCount(), 0);
  EXPECT_TRUE(web->polyPts.empty());
}

INSTANTIATE_TEST_SUITE_P(Spider, PlainEnclosure,
                         ::testing::Values(PlainCase{"WithTargetAndLabel", true, true, 1},
                                           PlainCase{"WithoutComboTemplate", false, true, 1},
                                           PlainCase{"WithoutComboLabel", true, false, 4}),
                         CaseName());

TEST_F(WebFixture, EnclosuresThroughTheComboTargetRaiseTheComboToItsMaximum) {
  Load();
  std::vector<int> combos{manager->gameManagerData.comboAmount};
  std::vector<std::string> labels;
  std::vector<bool> shaking;
  for (int line = 0; line < 5; ++line) {
    spider->transform().SetPosition(kP0);  // every web starts from the centre
    LayTwoSegments();
    ASSERT_TRUE(web->comboTarget);
    const Vec2 target = web->comboTarget->transform().position();
    Shoot(target - SpiderAt());
    ASSERT_EQ(web->polyColl->pathCount(), 1);
    ExpectNear(web->polyColl->GetPath(0).back(), target, 2e-3f);
    combos.push_back(manager->gameManagerData.comboAmount);
    labels.push_back(comboLabel->text);
    shaking.push_back(world.tweens().IsTweening(101));
    Step(60);
    EXPECT_TRUE(web->lrPts.empty()) << "the line cleared when the tip arrived";
  }
  EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(labels, (std::vector<std::string>{"x2", "x3", "x4", "x5", "x5"}));
  EXPECT_EQ(shaking, (std::vector<bool>{false, true, true, true, true})) << "the label shakes from combo 3 on";
}

TEST_F(WebFixture, ThirdShotThatCrossesNothingMakesNoEnclosure) {
  Load();
  LayTwoSegments();
  Shoot({0.0f, -1.0f});  // straight down from P2: away from P0-P1
  EXPECT_EQ(web->polyColl->pathCount(), 0);
  EXPECT_FALSE(web->shouldMakeCollider);
  Step(30);
  EXPECT_EQ(web->lrPts.size(), 4u) << "the line grows on";
  EXPECT_TRUE(web->edgeColl->enabled());
  EXPECT_EQ(web->edgePts.size(), 3u);
}

}  // namespace
}  // namespace spidertest
