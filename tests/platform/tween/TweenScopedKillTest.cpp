// Killing by an int id on one target: features that share an id stop only their own tweens.
#include "TweenFixture.h"

namespace tweentest {
namespace {

using namespace platform;

using ScopedKill = TweenFixture;

TEST_F(ScopedKill, AnIdOnATargetStopsThatTargetsTweensWithTheIdAndNoOthers) {
  GameObject* other = GameObject::Create("other");
  auto mine = Tweens::LocalMove(tr, {10, 0}, 1.0f);
  mine->SetId(1001);
  auto mineOtherId = Tweens::Scale(tr, 2.0f, 1.0f);
  mineOtherId->SetId(1002);
  auto theirs = Tweens::LocalMove(&other->transform(), {10, 0}, 1.0f);
  theirs->SetId(1001);
  Frames(3);
  EXPECT_EQ(tweens().Kill(1001, obj), 1);
  Frames(3);
  EXPECT_FALSE(mine->IsActive());
  EXPECT_TRUE(mineOtherId->IsActive());
  EXPECT_TRUE(theirs->IsActive());
  EXPECT_EQ(tweens().Kill(1001, nullptr), 0);
}

}  // namespace
}  // namespace tweentest
