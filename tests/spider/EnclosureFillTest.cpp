// An enclosure that goes fades out (eased, in real time) instead of vanishing at full strength
// in one frame; a new one replaces a fading one at once.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PolygonCollider2D.h"
#include "spider/EnclosureFill.h"

namespace feeltest {
namespace {

using platform::Vec2;

TEST(EnclosureFade, TheLastOutlineFadesOutThenANewOneShowsAtOnce) {
  platform::World world;
  platform::GameObject* web = world.CreateObject("Web");
  auto* area = web->AddComponent<platform::PolygonCollider2D>();
  area->isTrigger = true;
  auto* fill = web->AddComponent<game::EnclosureFill>();
  fill->enclosure = area;
  const float dt = 1.0f / 60.0f;
  const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  area->SetPaths({square});
  world.Step(dt);
  EXPECT_FLOAT_EQ(fill->Presence(), 1.0f);

  area->SetPaths({});
  std::vector<float> fade;
  for (int i = 0; i < 30; ++i) {
    world.Step(dt);
    fade.push_back(fill->Presence());
  }
  EXPECT_GT(fade.front(), 0.8f) << "not gone in one frame";
  for (size_t i = 1; i < fade.size(); ++i) EXPECT_LE(fade[i], fade[i - 1]) << "frame " << i;
  const int framesToGo = static_cast<int>(fill->fadeOutTime / dt);
  EXPECT_GT(fade[static_cast<size_t>(framesToGo / 2)], 0.0f);
  EXPECT_EQ(fade.back(), 0.0f) << "gone after fadeOutTime";

  area->SetPaths({square});
  world.Step(dt);
  area->SetPaths({});
  world.Step(dt);
  area->SetPaths({{{2, 2}, {3, 2}, {3, 3}}});
  world.Step(dt);
  EXPECT_FLOAT_EQ(fill->Presence(), 1.0f) << "a new enclosure shows whole";
}

}  // namespace
}  // namespace feeltest
