// A signal-lines screen: a click when it opens, and a burst and a bubble for every press.
#include <algorithm>

#include "flow/SignalLinesUI.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

class SignalLines : public EffectsFixture {
 protected:
  platform::Ref<game::SignalLinesUI> lines;
  platform::Ref<platform::Camera> camera;

  void SetUp() override {
    Load([this] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().localPosition = {1.0f, 2.0f};  // off the origin, so a wrong conversion shows
      camera = cam->AddComponent<platform::Camera>();
      camera->orthographicSize = 5.0f;
      lines = game::effects_setup::AddSignalLines();
    });
    Frames(1);
    ASSERT_TRUE(lines);
  }

  void Tap(Vec2 canvas) {
    world.input().Push(platform::PointerEvent::Type::Down, canvas);
    Frames(1);
    world.input().Push(platform::PointerEvent::Type::Up, canvas);
    Frames(1);
  }

  size_t Bursts() const { return lines->transform()->children().size(); }
  int Count(const std::string& sound) const {
    auto p = Played();
    return static_cast<int>(std::count(p.begin(), p.end(), sound));
  }
};

TEST_F(SignalLines, OpensWithAClickAndAnswersAPressWhereItWentDown) {
  EXPECT_EQ(Played(), std::vector<std::string>{"Sharp"});
  const Vec2 canvas{300, 500};
  Tap(canvas);
  ASSERT_EQ(Bursts(), 1u);
  Vec2 at = lines->transform()->children()[0]->position();
  Vec2 expected = camera->ScreenToWorldPoint(canvas);
  EXPECT_NEAR(at.x, expected.x, 1e-4f);
  EXPECT_NEAR(at.y, expected.y, 1e-4f);
  ASSERT_EQ(Count("Bloop"), 1);
  float pitch = backend->plays.back().pitch;
  EXPECT_GE(pitch, 0.9f);
  EXPECT_LE(pitch, 1.4f);
  EXPECT_EQ(Count("Sharp"), 1) << "only when the screen opens";
}

TEST_F(SignalLines, QuickPressesEachMakeTheirOwnBurstRemovedASecondLater) {
  // Three taps 0.2 s apart (12 frames each: 2 in Tap, 10 more).
  for (int i = 0; i < 3; ++i) {
    Tap({200.0f + 300.0f * static_cast<float>(i), 900});
    Frames(10);
    EXPECT_EQ(Bursts(), static_cast<size_t>(i + 1)) << "after tap " << i;
  }
  EXPECT_EQ(Count("Bloop"), 3);
  // The first burst appeared 36 frames ago; at 1 s it goes, the others follow 0.2 s apart.
  Frames(60 - 36 + 1);
  EXPECT_EQ(Bursts(), 2u);
  Frames(12);
  EXPECT_EQ(Bursts(), 1u);
  Frames(12);
  EXPECT_EQ(Bursts(), 0u);
}

TEST_F(SignalLines, HeldOrReleasedPointersMakeNothing) {
  world.input().Push(platform::PointerEvent::Type::Down, {500, 500});
  Frames(1);
  world.input().Push(platform::PointerEvent::Type::Move, {600, 600});
  Frames(10);
  world.input().Push(platform::PointerEvent::Type::Up, {600, 600});
  Frames(1);
  EXPECT_EQ(Bursts(), 1u);
  EXPECT_EQ(Count("Bloop"), 1);
}

}  // namespace
}  // namespace effectstest
