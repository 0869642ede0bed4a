// The shield's bubble follows the shield flag in real time: it shows while shielded (also with
// the game paused), blinks only in the shield's last second, and is gone when the shield ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"
#include "spider/PlayerMovement.h"
#include "spider/ShieldBubble.h"

namespace {

using platform::GameObject;

struct BubbleFixture : ::testing::Test {
  platform::World world;
  game::PlayerMovement* move = nullptr;
  game::ShieldBubble* bubble = nullptr;
  platform::ShapeRenderer* shape = nullptr;

  void SetUp() override {
    GameObject* spider = GameObject::Create("Spider");
    move = spider->AddComponent<game::PlayerMovement>();
    GameObject* look = GameObject::Create("Shield", &spider->transform());
    shape = look->AddComponent<platform::ShapeRenderer>();
    look->SetActive(false);
    bubble = spider->AddComponent<game::ShieldBubble>();
    bubble->playerMovement = move;
    bubble->bubble = shape;
    bubble->shieldSeconds = 4.0f;
    bubble->blinkSeconds = 1.0f;
    world.Step(1 / 60.f);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Step(1 / 60.f);
  }
  bool Shown() const { return shape->gameObject()->activeSelf(); }
};

TEST_F(BubbleFixture, ShowsWhileShieldedInRealTimeAndBlinksOnlyAtTheEnd) {
  EXPECT_FALSE(Shown());
  move->isShielded = true;
  platform::Time::SetTimeScale(0.0f);  // paused: the shield's clock still runs
  Run(0.5f);
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(bubble->shieldAge(), 0.5f, 0.05f);
  float minAlpha = 1.0f;
  for (int i = 0; i < 120; ++i) {  // seconds 0.5 to 2.5: no blinking yet
    world.Step(1 / 60.f);
    minAlpha = std::min(minAlpha, shape->color.a);
  }
  EXPECT_FLOAT_EQ(minAlpha, 1.0f);
  for (int i = 0; i < 84; ++i) {  // into the last second
    world.Step(1 / 60.f);
    minAlpha = std::min(minAlpha, shape->color.a);
  }
  EXPECT_LT(minAlpha, 0.6f);
  platform::Time::SetTimeScale(1.0f);
  move->isShielded = false;
  world.Step(1 / 60.f);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(bubble->shieldAge(), 0.0f);
}

}  // namespace
