// The shop's components on small fixtures: the arrows of a two-panel list at both ends, and the
// chroma graphic's arrival, whose tweens share ids with other features' and stop only its own.
#include <gtest/gtest.h>

#include "flow/MoveAndAnimateChrome.h"
#include "flow/PlayerSelecter.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/Ui.h"

namespace {

using namespace platform;

// A fixed step, so frame counts convert to tween time: 30 steps are 0.5 s and 90 are 1.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// Two panels are the smallest list with two different ends, so one move goes straight from the
// first to the last. The move back then checks that each arrow's state is reversed again, not set
// once.
TEST(ShopArrows, WithTwoPanelsEachEndHasExactlyTheArrowThatLeadsAway) {
  World world;
  GameObject* root = Ui::MakeCanvas()->gameObject();
  PagedPanelList* list = Ui::MakePagedList(root, "List", {540, 960}, {1080, 800});
  GameObject::Create("A", list->transform());
  GameObject::Create("B", list->transform());
  Button* left = Ui::MakeButton(root, "Left", {80, 960}, {100, 100}, "<");
  Button* right = Ui::MakeButton(root, "Right", {1000, 960}, {100, 100}, ">");
  auto* selecter = GameObject::Create("Shop")->AddComponent<game::PlayerSelecter>([&](game::PlayerSelecter& s) {
    s.scrollRect = list;
    s.leftArrow = left;
    s.rightArrow = right;
  });
  (void)selecter;
  // Each call below runs 30 frames, half a second for the list to settle before the arrows are
  // read.
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  };
  step(30);
  EXPECT_FALSE(left->interactable);
  EXPECT_TRUE(right->interactable);
  list->NextPanel();
  step(30);
  EXPECT_TRUE(left->interactable);
  EXPECT_FALSE(right->interactable);
  list->PreviousPanel();
  step(30);
  EXPECT_FALSE(left->interactable);
  EXPECT_TRUE(right->interactable);
}

// The steps add up to 12 + 12 + 90 = 114 frames, or 1.9 s, just under the 2 s of the other lift,
// so that tween is still rising at the last check.
TEST(ChromaArrival, StopsOnlyItsOwnDropWhileAnotherFeaturesTweenWithTheSameIdRunsOn) {
  World world;
  GameObject* root = Ui::MakeCanvas()->gameObject();
  // Another feature's lift, carrying the same id 1001, for 2 s.
  GameObject* other = GameObject::Create("FlyIn", &root->transform());
  Tweens::LocalMove(&other->transform(), {0, 500}, 2.0f)->SetId(1001);
  GameObject* graphic = GameObject::Create("Graphic", &root->transform());
  graphic->transform().localPosition = {300, 0};
  GameObject* graph = GameObject::Create("Graph", &graphic->transform());
  // The offset of 100 displaces the child: its y must be above 50 at 0.2 s and within 1 of zero at
  // the end.
  graphic->AddComponent<game::MoveAndAnimateChrome>([](game::MoveAndAnimateChrome& m) { m.graphPositionOffset = 100; });
  for (int i = 0; i < 12; ++i) world.Step(kFrame);  // 0.2 s: travelling, dropping, turning
  EXPECT_GT(graph->transform().localPosition.y, 50.0f);
  EXPECT_LT(graphic->transform().localRotation, -50.0f) << "a clockwise turn is negative";
  for (int i = 0; i < 12; ++i) world.Step(kFrame);  // 0.4 s: arrived
  EXPECT_NEAR(graphic->transform().localPosition.x, 0.0f, 1e-3f);
  EXPECT_TRUE(world.tweens().IsTweening(&other->transform())) << "the other 1001 tween runs on";
  // Sampled after the arrival. Had the arrival stopped tweens by id alone, the lift would stand
  // still from here and the later comparison would fail.
  const float otherY = other->transform().localPosition.y;
  for (int i = 0; i < 90; ++i) world.Step(kFrame);  // the figure rises back
  EXPECT_GT(other->transform().localPosition.y, otherY);
  EXPECT_NEAR(graph->transform().localPosition.y, 0.0f, 1.0f);
}

}  // namespace
