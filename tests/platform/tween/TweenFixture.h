#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60.0f;

/// A local world with one object at the origin, stepped at 60 frames a second.
class TweenFixture : public ::testing::Test {
 protected:
  platform::World world;
  platform::GameObject* obj = platform::GameObject::Create("obj");
  platform::Transform* tr = &obj->transform();
  std::vector<std::string> events;

  void SetUp() override { platform::Log::ClearWarnings(); }
  platform::TweenManager& tweens() { return world.tweens(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  /// Callback that records `what` in `events`.
  std::function<void()> Record(std::string what) {
    return [this, what = std::move(what)] { events.push_back(what); };
  }
};

}  // namespace tweentest
