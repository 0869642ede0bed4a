// Pointer positions entering the input step: far outside the canvas is kept (clamped to
// +-kMaxReach pixels), not-a-number is dropped, alike for pushed events and for events a source
// (the script player, the bot) appends while polled.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace inputedges {
namespace {

using platform::Input;
using platform::PointerEvent;
using platform::Vec2;

struct Source : platform::PointerSource {
  std::vector<PointerEvent> next;
  void Poll(platform::World&, std::vector<PointerEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

struct BoundCase {
  Vec2 given;
  bool kept;
  Vec2 latched;
};

TEST(InputBounds, PushedAndPolledEventsAreBoundedAlike) {
  const float r = Input::kMaxReach;
  const BoundCase cases[] = {
      {{0, 0}, true, {0, 0}},
      {{1079, 1919}, true, {1079, 1919}},
      {{-1e6f, 1e9f}, true, {-r, r}},
      {{1e30f, -1e30f}, true, {r, -r}},
      {{NAN, 5}, false, {}},
      {{5, INFINITY}, false, {}},
      {{-INFINITY, -INFINITY}, false, {}},
  };
  for (bool polled : {false, true}) {
    platform::World world;
    Source source;
    world.input().AddSource(&source);
    for (const BoundCase& c : cases) {
      world.input().Push(PointerEvent::Type::Move, {7, 7});
      world.Step(1.0f / 60.0f);
      PointerEvent e{PointerEvent::Type::Down, c.given};
      if (polled)
        source.next.push_back(e);
      else
        world.input().Push(e);
      world.Step(1.0f / 60.0f);
      const Input& in = world.input();
      EXPECT_EQ(in.pressedThisFrame(), c.kept) << c.given.x << ", " << c.given.y << (polled ? " polled" : " pushed");
      EXPECT_EQ(in.position(), c.kept ? c.latched : Vec2(7, 7)) << c.given.x << ", " << c.given.y;
      for (const PointerEvent& f : in.frameEvents()) EXPECT_TRUE(platform::IsFinite(f.canvas));
      world.input().Push(PointerEvent::Type::Up, {7, 7});
      world.Step(1.0f / 60.0f);
    }
    world.input().RemoveSource(&source);
  }
}

}  // namespace
}  // namespace inputedges
