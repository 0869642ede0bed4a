/*
 * Runs the Tweens shortcuts on live objects and free variables and compares values partway and at
 * the end. A test creates a tween, advances time with Frames and reads the object back; 30 frames
 * are half a second, so a one-second tween is then at its midpoint. Linear ease is set where an
 * exact partway value is checked, since a curve would shift it. Shakes draw on the shared Random
 * state, so their tests seed it before creating the tween.
 */
#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Random.h"

using namespace platform;
using tweentest::TweenFixture;

namespace {

using TweenHelpers = TweenFixture;

// halfway is the angle after 30 frames and end the angle after 60, both read in the space being
// tweened.
struct RotateCase {
  const char* name;
  RotateMode mode;
  float start;
  float degrees;
  float halfway;
  float end;
};

class TweenRotate : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotate, ModesPickTheirWay) {
  const RotateCase& c = GetParam();
  // Both spaces share the expected numbers. The parent's 30 degrees keep them apart, so writing to
  // the wrong space would be off by 30.
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "local" : "world");
    auto* parent = GameObject::Create("parent");
    parent->transform().localRotation = 30.0f;
    auto* child = GameObject::Create("child", &parent->transform());
    Transform* t = &child->transform();
    if (local)
      t->localRotation = c.start;
    else
      t->SetRotation(c.start);
    auto tween = local ? Tweens::LocalRotate(t, c.degrees, 1.0f, c.mode) : Tweens::Rotate(t, c.degrees, 1.0f, c.mode);
    tween->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(local ? t->localRotation : t->rotation(), c.halfway, 1e-2f);
    Frames(30);
    EXPECT_NEAR(local ? t->localRotation : t->rotation(), c.end, 1e-3f);
    EXPECT_FALSE(tween->IsActive());
  }
}

// Fast takes the nearer way round: 350 to 10 is +20, so halfway is 360, yet the end is the
// requested 10 and not 370. From 0 to 720 that difference is 0, so it stands still and then lands
// on 720. FastBeyond360 keeps the raw -340, halfway 180. Add treats degrees as an offset: 90 with
// -450 passes -135 and ends at -360.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotate,
    ::testing::Values(RotateCase{"FastGoesTheShortWay", RotateMode::Fast, 350.0f, 10.0f, 360.0f, 10.0f},
                      RotateCase{"FastBackwards", RotateMode::Fast, 10.0f, 350.0f, 0.0f, 350.0f},
                      RotateCase{"FastWholeTurnsDoNotSpin", RotateMode::Fast, 0.0f, 720.0f, 0.0f, 720.0f},
                      RotateCase{"BeyondTakesTheRawDifference", RotateMode::FastBeyond360, 350.0f, 10.0f, 180.0f,
                                 10.0f},
                      RotateCase{"BeyondTurnsTwice", RotateMode::FastBeyond360, 0.0f, 720.0f, 360.0f, 720.0f},
                      RotateCase{"AddIsRelative", RotateMode::Add, 350.0f, 10.0f, 355.0f, 360.0f},
                      RotateCase{"AddMoreThanATurn", RotateMode::Add, 90.0f, -450.0f, -135.0f, -360.0f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenHelpers, WorldAndLocalMovesAndSingleAxes) {
  auto* parent = GameObject::Create("parent");
  parent->transform().localPosition = {100, 0};
  parent->transform().localScale = {2, 2};
  auto* child = GameObject::Create("child", &parent->transform());
  Transform* c = &child->transform();
  // Under this parent local x is (world - 100) / 2 and local y is world / 2, so (110, 4) becomes
  // (5, 2).
  Tweens::Move(c, {110, 4}, 0.5f);
  Frames(30);
  EXPECT_NEAR(c->position().x, 110.0f, 1e-3f);
  EXPECT_NEAR(c->localPosition.x, 5.0f, 1e-3f);
  EXPECT_NEAR(c->localPosition.y, 2.0f, 1e-3f);

  Tweens::LocalMove(c, {1, 1}, 0.5f);
  Frames(30);
  EXPECT_EQ(c->localPosition, Vec2(1, 1));

  // One axis moves; the other stays live for whoever else moves it.
  auto x = Tweens::MoveX(c, 120.0f, 1.0f);
  x->SetEase(Ease::Linear);
  auto y = Tweens::LocalMoveY(c, 3.0f, 1.0f);
  y->SetEase(Ease::Linear);
  Frames(30);
  // Local (1, 1) is world x 102, so halfway to 120 is 111, while local y passes 2 on its way to 3.
  // A tween that wrote back a stored vector would undo the other's axis.
  EXPECT_NEAR(c->position().x, 111.0f, 1e-3f);
  EXPECT_NEAR(c->localPosition.y, 2.0f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(c->position().x, 120.0f, 1e-3f);
  EXPECT_NEAR(c->localPosition.y, 3.0f, 1e-3f);

  Tweens::MoveY(c, -10.0f, 0.0f);
  Tweens::LocalMoveX(c, 7.0f, 0.0f);
  Frames(1);
  EXPECT_NEAR(c->position().y, -10.0f, 1e-3f);
  EXPECT_EQ(c->localPosition.x, 7.0f);
}

TEST_F(TweenHelpers, ScaleUniformAndPerAxis) {
  auto u = Tweens::Scale(tr, 3.0f, 1.0f);
  u->SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(tr->localScale.x, 2.0f, 1e-3f);
  EXPECT_NEAR(tr->localScale.y, 2.0f, 1e-3f);
  u->Kill();
  Tweens::Scale(tr, Vec2{0.5f, 4.0f}, 0.1f);
  Frames(6);
  EXPECT_EQ(tr->localScale, Vec2(0.5f, 4.0f));
}

struct Tinted : Component, Tintable {
  Color color = Color::White();
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};
// Its own alpha and the colour's alpha are separate, so the test can tell which one a fade wrote.
struct Panel : Component, Tintable, Fadable {
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  float alpha = 1.0f;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

TEST_F(TweenHelpers, ColorAndFade) {
  auto* sprite = obj->AddComponent<Tinted>();
  auto color = Tweens::Color(sprite, Color{0, 0, 0, 0}, 1.0f);
  color->SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  EXPECT_EQ(color->Target(), sprite);
  EXPECT_TRUE(tweens().IsTweening(static_cast<const Object*>(sprite)));
  EXPECT_FALSE(tweens().IsTweening(obj));  // the component is the target, not its object
  color->Kill();

  // Alpha of a tintable: the other channels are left alone (and stay live).
  sprite->color = Color{1, 0, 0, 1};
  auto fade = Tweens::Fade(sprite, 0.0f, 1.0f);
  fade->SetEase(Ease::Linear);
  Frames(30);
  // Changed in mid-fade: a tween that wrote back the whole colour stored at its start would reset
  // g to 0.
  sprite->color.g = 1.0f;
  Frames(30);
  EXPECT_EQ(sprite->color, (Color{1, 1, 0, 0}));

  // A fadable's own alpha is preferred, also when known only as a Component.
  auto* panel = obj->AddComponent<Panel>();
  Component* asComponent = panel;
  // The static type shows neither interface, so the call has to find it on the object at run time.
  Tweens::Fade(asComponent, 0.25f, 0.5f);
  Frames(30);
  EXPECT_EQ(panel->alpha, 0.25f);
  EXPECT_EQ(panel->color.a, 1.0f);
  Tweens::Color(asComponent, Color{1, 1, 1, 0.5f}, 0.0f);
  Frames(1);
  EXPECT_EQ(panel->color, (Color{1, 1, 1, 0.5f}));

  // Has neither interface: the calls still return a tween that can be dereferenced, but it is
  // inactive.
  struct Plain : Component {};
  Component* plain = obj->AddComponent<Plain>();
  EXPECT_FALSE(Tweens::Fade(plain, 0.0f, 1.0f)->IsActive());
  EXPECT_FALSE(Tweens::Color(plain, Color::Black(), 1.0f)->IsActive());
  EXPECT_FALSE(Log::Warnings().empty());
}

TEST_F(TweenHelpers, FloatAndVector2ThroughGetterAndSetter) {
  // The lambdas refer to these locals, so both tweens must be over before the test returns: one
  // finishes, the other is killed.
  float f = 1.0f;
  Vec2 v{0, 0};
  auto tf = Tweens::Float(
      nullptr, [&] { return f; }, [&](float x) { f = x; }, 3.0f, 1.0f);
  tf->SetEase(Ease::Linear);
  auto tv = Tweens::Vector2(
      obj, [&] { return v; }, [&](Vec2 x) { v = x; }, Vec2{4, -4}, 1.0f);
  tv->SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(f, 1.5f, 1e-3f);
  EXPECT_NEAR(v.x, 1.0f, 1e-3f);
  EXPECT_NEAR(v.y, -1.0f, 1e-3f);
  // The kill counts one tween and freezes v a quarter of the way to (4, -4), while f goes on to 3.
  EXPECT_EQ(tweens().Kill(obj), 1);  // no target: not caught by a kill by target
  Frames(45);
  EXPECT_EQ(f, 3.0f);
  EXPECT_NEAR(v.x, 1.0f, 1e-3f);
  EXPECT_FALSE(Tweens::Float(
                   nullptr, nullptr, [](float) {}, 1.0f, 1.0f)
                   ->IsActive());
}

TEST_F(TweenHelpers, ShakeStaysWithinItsStrengthAndEndsExactlyAtTheStart) {
  tr->localPosition = {3.25f, -1.5f};
  const Vec2 start = tr->localPosition;
  Random::InitState(42);
  auto t = Tweens::ShakePosition(tr, 0.5f, Vec2{2.0f, 0.0f});
  float maxX = 0.0f;
  bool moved = false;
  for (int i = 0; i < 29; ++i) {
    Frames(1);
    Vec2 off = tr->localPosition - start;
    maxX = std::max(maxX, std::abs(off.x));
    moved = moved || off.x != 0.0f;
    EXPECT_EQ(off.y, 0.0f);  // no strength on y
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(maxX, 2.0f + 1e-4f);
  Frames(1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(tr->localPosition, start);
}

TEST_F(TweenHelpers, ShakeIsRepeatableForASeedAndCanSnap) {
  // Position and seed are reset before the shake is created, because the recorded path depends on
  // both.
  auto path = [&](uint64_t seed, bool snapping) {
    tr->localPosition = {0, 0};
    Random::InitState(seed);
    auto t = Tweens::ShakePosition(tr, 1.0f, 5.0f, 10, 90.0f, snapping);
    std::vector<Vec2> seen;
    while (t->IsActive()) {
      Frames(1);
      seen.push_back(tr->localPosition);
    }
    return seen;
  };
  auto a = path(7, false);
  EXPECT_EQ(a, path(7, false));
  EXPECT_NE(a, path(8, false));
  for (Vec2 p : path(7, true)) {
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  // Without fade-out, late kicks are as strong as early ones.
  tr->localPosition = {0, 0};
  Random::InitState(3);
  Tweens::ShakePosition(tr, 1.0f, 1.0f, 10, 90.0f, false, false);
  // Three frames before the end a fading shake would be almost still, so a distance above 0.4 at
  // strength 1 shows that the fade is off.
  Frames(57);
  EXPECT_GT(tr->localPosition.Length(), 0.4f);
}

TEST_F(TweenHelpers, ShakeLoopsReturnToTheStartEachTime) {
  Random::InitState(5);
  auto t = Tweens::ShakePosition(tr, 0.25f, 1.0f);
  // Three loops of 0.25 s take 45 of the 50 frames below. Yoyo reverses the second loop, which
  // must come back to the start as well.
  t->SetLoops(3, LoopType::Yoyo);
  std::vector<Vec2> atLoopEnds;
  t->OnStepComplete([&] { atLoopEnds.push_back(tr->localPosition); });
  Frames(50);
  ASSERT_EQ(atLoopEnds.size(), 3u);
  for (Vec2 p : atLoopEnds) EXPECT_EQ(p, Vec2(0, 0));
  EXPECT_FALSE(t->IsActive());
}

}  // namespace
