// The fly-in's arrival stops its own lift and spin (id 1001) and no other feature's tween that
// carries the same id.
#include "platform/tween/Tweens.h"
#include "support/SpiderFixture.h"

namespace spidertest {
namespace {

class FlyInSharedId : public SpiderFixture {
 protected:
  void SetUp() override {
    SpiderFixture::SetUp();
    Load({.spiderStart = {1.0f, 1.5f}, .flyIn = true});
  }
};

TEST_F(FlyInSharedId, ArrivingLeavesAnotherFeaturesTweenWithTheSameIdRunning) {
  GameObject* bar = GameObject::Create("RewardBar");
  auto fill = platform::Tweens::LocalMove(&bar->transform(), {5, 0}, 2.0f);
  fill->SetId(1001);
  Step(Frames(0.5f));  // the spider arrived at 0.2 s
  ExpectNear(SpiderAt(), {0.0f, 0.0f}, 1e-6f);
  EXPECT_TRUE(fill->IsActive()) << "the other 1001 tween runs on";
  Step(Frames(1.0f) + 1);
  ExpectNear(graph->transform().localPosition, {0.0f, 0.0f}, 1e-5f);  // its own lift stopped and came home
  Step(Frames(0.6f));
  EXPECT_TRUE(fill->IsComplete());
  EXPECT_FLOAT_EQ(bar->transform().localPosition.x, 5.0f);
}

}  // namespace
}  // namespace spidertest
