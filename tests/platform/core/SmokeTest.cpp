/*
 * Steps a World holding one object once and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "platform/core/World.h"
using namespace platform;
TEST(Smoke, StepsAFrame) {
  World w;
  GameObject::Create("a");
  w.Step(1.0f / 60);
  EXPECT_EQ(w.clock().frameCount, 1u);
}
