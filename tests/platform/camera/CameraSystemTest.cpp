/*
 * Sets up virtual cameras in a small world and checks what the one real camera shows. Priorities,
 * transforms or targets are changed, Steps runs whole frames, and the outcome is read from the
 * main camera's position and size. The path goes from choosing the live virtual camera, through
 * the blend from the old view to the new, to following, group framing and a shaken rig. The last
 * test converts between screen and world through a camera's tag and needs no frame at all.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraSystem.h"
#include "platform/render/VirtualCamera.h"

using namespace platform;

namespace {

// Sixty frames a second, so the default blend of 0.5 s lasts 30 steps.
constexpr float kDt = 1.0f / 60.0f;

struct CameraFixture : ::testing::Test {
  // Built before the constructor's body runs, whose GameObject::Create calls name no world
  // themselves.
  World world;
  Camera* main = nullptr;

  CameraFixture() {
    GameObject* m = GameObject::Create("Main Camera");
    m->tag = "MainCamera";
    main = m->AddComponent<Camera>();
  }
  VirtualCamera* MakeVcam(const std::string& name, Vec2 pos, int priority, float size = 5.0f,
                          Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(pos);
    // The tie rule below counts on these being starting values: a priority changed later makes its
    // camera the most recent one.
    return o->AddComponent<VirtualCamera>([&](VirtualCamera& v) {
      v.priority = priority;
      v.orthographicSize = size;
    });
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  Vec2 MainPos() const { return main->transform()->position(); }
};

TEST_F(CameraFixture, LiveCameraIsHighestPriorityWithTiesToMostRecentChangeThenCreation) {
  // With no virtual camera the name is empty.
  EXPECT_EQ(world.cameras().LiveCameraName(), "");
  VirtualCamera* a = MakeVcam("A", {0, 0}, 10);
  VirtualCamera* b = MakeVcam("B", {1, 0}, 10);
  Steps(1);
  EXPECT_EQ(world.cameras().LiveCameraName(), "A") << "equal and never changed: first created";

  struct Case {
    const char* what;
    std::function<void()> act;
    const char* live;
  };
  // Each row continues from the state the row before left behind, so moving or adding one alters
  // what the later rows expect.
  std::vector<Case> cases = {
      {"B raised", [&] { b->SetPriority(12); }, "B"},
      {"B back to a tie: its change is newest", [&] { b->SetPriority(10); }, "B"},
      {"A changed later",
       [&] {
         // Up and back again within one frame still counts as a change, although the value ends
         // where it began.
         a->SetPriority(11);
         a->SetPriority(10);
       },
       "A"},
      {"setting the same value is no change", [&] { b->SetPriority(10); }, "A"},
      {"direct write noticed at the camera step", [&] { b->priority = 9; }, "A"},
      {"direct write back to the tie is the newest change", [&] { b->priority = 10; }, "B"},
      {"disabled camera is no candidate", [&] { b->SetEnabled(false); }, "A"},
      {"inactive object is no candidate",
       [&] {
         // B returns first, so that it is the one candidate left when A's object goes inactive.
         b->SetEnabled(true);
         a->gameObject()->SetActive(false);
       },
       "B"},
      {"none left", [&] { b->gameObject()->SetActive(false); }, ""},
  };
  for (auto& c : cases) {
    c.act();
    // A direct write to priority is noticed only in this step; without it the rows that write the
    // field would see the old camera.
    Steps(1);
    EXPECT_EQ(world.cameras().LiveCameraName(), c.live) << c.what;
  }
}

TEST_F(CameraFixture, FirstLiveCameraCutsThenChangesBlendWithSmoothEaseInScaledTime) {
  VirtualCamera* a = MakeVcam("A", {0, 0}, 10, 5.0f);
  VirtualCamera* b = MakeVcam("B", {10, 0}, 1, 7.0f);
  Steps(1);
  EXPECT_FALSE(world.cameras().IsBlending());
  EXPECT_EQ(MainPos(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(main->orthographicSize, 5.0f);

  b->SetPriority(20);
  Steps(1);  // the frame of the change still shows the old view
  EXPECT_EQ(world.cameras().LiveCameraName(), "B");
  EXPECT_TRUE(world.cameras().IsBlending());
  EXPECT_NEAR(MainPos().x, 0.0f, 1e-4f);

  // default 0.5 s: a quarter (3t^2 - 2t^3 = 0.15625), then half way, then done.
  Steps(7);
  Steps(1);  // 8 frames = 0.1333 s after the change
  float t = 8.0f / 60.0f / 0.5f;
  // Here t is 8/30, about 0.267, and the ease 3t² - 2t³ gives 0.175, so the camera stands near x =
  // 1.75.
  EXPECT_NEAR(MainPos().x, 10.0f * t * t * (3 - 2 * t), 1e-3f);
  Steps(7);  // 15 frames = 0.25 s
  EXPECT_NEAR(MainPos().x, 5.0f, 1e-3f);
  // Size shares the position's ease: half way from 5 to 7 is 6.
  EXPECT_NEAR(main->orthographicSize, 6.0f, 1e-3f);

  // Time scale 0 freezes the blend; half speed halves its progress.
  world.SetTimeScale(0.0f);
  Steps(10);
  EXPECT_NEAR(MainPos().x, 5.0f, 1e-3f);
  EXPECT_TRUE(world.cameras().IsBlending());
  world.SetTimeScale(1.0f);

  // The blend tracks a moving target.
  b->transform()->SetPosition({20, 0});
  // 15 + 14 = 29 of the blend's 30 frames, so it still runs. The two steps that follow leave one
  // frame to spare for rounding in the summed time.
  Steps(14);
  EXPECT_TRUE(world.cameras().IsBlending());
  Steps(2);
  EXPECT_FALSE(world.cameras().IsBlending());
  EXPECT_EQ(MainPos(), (Vec2{20, 0}));
  EXPECT_FLOAT_EQ(main->orthographicSize, 7.0f);

  // Switching back mid-blend starts from the view on screen at that moment.
  a->SetPriority(30);
  // Five frames leave the view between B and A, so a blend that started from either camera's own
  // place would show as a jump.
  Steps(5);
  b->SetPriority(40);
  // Read before the step, as the frame of the change has to show this same place again.
  Vec2 onScreen = MainPos();
  Steps(1);
  EXPECT_NEAR(MainPos().x, onScreen.x, 1e-4f);
  world.cameras().SetDefaultBlend(-1.0f);  // refused
  // A refused value leaves the earlier blend time in force.
  EXPECT_FLOAT_EQ(world.cameras().defaultBlend, 0.5f);
  world.cameras().SetDefaultBlend(0.0f);
  a->SetPriority(50);
  Steps(1);
  EXPECT_EQ(MainPos(), (Vec2{0, 0})) << "a zero blend time cuts";
}

TEST_F(CameraFixture, FollowAddsOffsetAndTracksTargetInTheSameFrame) {
  GameObject* spider = GameObject::Create("Spider");
  VirtualCamera* v = MakeVcam("Follow", {50, 50}, 10);
  v->follow = &spider->transform();
  v->followOffset = {0, 1.5f};
  // One step per position, with exact equality: following adds no lag or smoothing of its own.
  for (Vec2 p : {Vec2{0, 0}, Vec2{3, -2}, Vec2{-7, 4}}) {
    spider->transform().SetPosition(p);
    Steps(1);
    EXPECT_EQ(MainPos(), p + Vec2(0, 1.5f));
  }
  GameObject::Destroy(spider);
  Steps(2);
  // Following never moved the camera's own transform, so its first place is still there to return
  // to.
  EXPECT_EQ(MainPos(), (Vec2{50, 50})) << "a gone target leaves the camera's own position";
}

TEST_F(CameraFixture, AFollowWeightBelowOneOnlyLeansTowardTheTarget) {
  GameObject* spider = GameObject::Create("Spider");
  spider->transform().SetPosition({4, -2});
  VirtualCamera* v = MakeVcam("Lean", {0, 0}, 10);
  v->follow = &spider->transform();
  struct Case {
    float weight;
    Vec2 expected;
  };
  // The view lies between the camera's own place (0, 0) and the target (4, -2): a weight of 0.25
  // gives (1, -0.5), and 7 is clamped to 1.
  for (Case c : {Case{1.0f, {4, -2}}, Case{0.25f, {1, -0.5f}}, Case{0.0f, {0, 0}}, Case{7.0f, {4, -2}}}) {
    v->followWeight = c.weight;
    Steps(1);
    EXPECT_NEAR(MainPos().x, c.expected.x, 1e-5f) << c.weight;
    EXPECT_NEAR(MainPos().y, c.expected.y, 1e-5f) << c.weight;
  }
}

TEST_F(CameraFixture, GroupFramingFitsBothTargetsWithPaddingButNeverBelowTheLens) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  VirtualCamera* v = MakeVcam("Group", {0, 0}, 10, 3.0f);
  // The last argument is the padding in world units, kept on every side of both targets.
  v->SetGroup(&a->transform(), &b->transform(), 0.5f);
  struct Case {
    Vec2 pa, pb;
    Vec2 centre;
    float size;
  };
  // Size is half the view's height. The wide pair needs half of 8 plus 0.5, so 4.5 across, divided
  // by the aspect to become a height; the tall pair needs half of 12 plus 0.5, so 6.5. The small
  // pair needs less than the lens size of 3, which then holds.
  const Case cases[] = {
      {{-1, 0}, {1, 0}, {0, 0}, 3.0f},                    // small: the lens
      {{-4, 1}, {4, 3}, {0, 2}, 4.5f / Camera::kAspect},  // wide: width decides
      {{2, -6}, {2, 6}, {2, 0}, 6.5f},                    // tall: height decides
  };
  for (const Case& c : cases) {
    a->transform().SetPosition(c.pa);
    b->transform().SetPosition(c.pb);
    Steps(1);
    EXPECT_NEAR(MainPos().x, c.centre.x, 1e-4f);
    EXPECT_NEAR(MainPos().y, c.centre.y, 1e-4f);
    EXPECT_NEAR(main->orthographicSize, c.size, 1e-4f);
    // Checks the aim itself, apart from the formula: the padded box around each target lies inside
    // the view, with 1e-4 allowed for rounding.
    Aabb view = main->ViewBounds();
    for (Vec2 p : {c.pa, c.pb}) {
      EXPECT_LE(view.min.x, p.x - 0.5f + 1e-4f);
      EXPECT_GE(view.max.x, p.x + 0.5f - 1e-4f);
      EXPECT_LE(view.min.y, p.y - 0.5f + 1e-4f);
      EXPECT_GE(view.max.y, p.y + 0.5f - 1e-4f);
    }
  }
  GameObject::Destroy(a);
  Steps(2);
  // The last case left b at (2, 6); with a single target the size falls back to the lens.
  EXPECT_EQ(MainPos(), (Vec2{2, 6})) << "one target gone: follow the other";
  EXPECT_FLOAT_EQ(main->orthographicSize, 3.0f);
}

TEST_F(CameraFixture, ShakingTheRigMovesFollowingAndPlacedCamerasOnce) {
  GameObject* rig = GameObject::Create("Rig");
  GameObject* spider = GameObject::Create("Spider");
  spider->transform().SetPosition({2, 3});
  // Both cameras are children of the rig, but this one takes its place from the spider, which is
  // not, so the rig's shift has to be added to it.
  VirtualCamera* follow = MakeVcam("Follow", {0, 0}, 10, 5.0f, &rig->transform());
  follow->follow = &spider->transform();
  VirtualCamera* placed = MakeVcam("Placed", {1, 1}, 5, 5.0f, &rig->transform());
  Steps(1);
  EXPECT_EQ(MainPos(), (Vec2{2, 3}));
  rig->transform().SetPosition({0.3f, -0.2f});
  Steps(1);
  EXPECT_NEAR(MainPos().x, 2.3f, 1e-5f);
  EXPECT_NEAR(MainPos().y, 2.8f, 1e-5f);
  // This camera is not live, so its state is read directly. Its transform already includes the
  // parent's shift: 1 + 0.3 = 1.3, where adding the rig again would give 1.6.
  EXPECT_NEAR(placed->State().position.x, 1.3f, 1e-5f) << "own position already holds the rig";
  EXPECT_NEAR(placed->State().position.y, 0.8f, 1e-5f);
}

TEST_F(CameraFixture, ScreenWorldRoundTripThroughANamedCameraOfEitherKind) {
  GameObject* fixed = GameObject::Create("Static");
  fixed->tag = "Camera_Static";
  fixed->transform().SetPosition({3, -2});
  fixed->AddComponent<Camera>()->orthographicSize = 8.0f;

  GameObject* spider = GameObject::Create("Spider");
  spider->transform().SetPosition({-4, 6});
  GameObject* virt = GameObject::Create("Virtual");
  virt->tag = "Camera_Virtual";
  virt->AddComponent<VirtualCamera>([&](VirtualCamera& v) {
    v.follow = &spider->transform();
    v.orthographicSize = 4.0f;
    v.priority = -100;  // not live: the conversion uses its own state anyway
  });

  struct Named {
    const char* tag;
    Vec2 centre;
    float size;
  };
  for (const Named& n : {Named{"Camera_Static", {3, -2}, 8.0f}, Named{"Camera_Virtual", {-4, 6}, 4.0f}}) {
    bool found = false;
    // Pixel (540, 960) is the middle of the 1080 × 1920 screen, so it must land on the camera's
    // centre.
    Vec2 c = Camera::ScreenToWorld(n.tag, {540, 960}, &found);
    EXPECT_TRUE(found) << n.tag;
    EXPECT_NEAR(c.x, n.centre.x, 1e-4f);
    EXPECT_NEAR(c.y, n.centre.y, 1e-4f);
    Vec2 topLeft = Camera::ScreenToWorld(n.tag, {0, 0});
    EXPECT_NEAR(topLeft.x, n.centre.x - n.size * Camera::kAspect, 1e-4f) << n.tag;
    // Screen y grows downwards and world y upwards, so row 0 is the top edge: for the static
    // camera -2 + 8 = 6.
    EXPECT_NEAR(topLeft.y, n.centre.y + n.size, 1e-4f) << n.tag;
    // The last point lies off the screen; conversions must carry on past the edges and not clamp.
    for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1700}, Vec2{-50, 2500}}) {
      Vec2 back = Camera::WorldToScreen(n.tag, Camera::ScreenToWorld(n.tag, p));
      // The tolerance is in pixels: at size 8 a world unit spans 1920 / 16 = 120 of them, which
      // magnifies rounding errors.
      EXPECT_NEAR(back.x, p.x, 1e-2f) << n.tag;
      EXPECT_NEAR(back.y, p.y, 1e-2f) << n.tag;
    }
  }
  // Starts as true, so that false afterwards proves the call wrote it.
  bool found = true;
  Vec2 none = Camera::ScreenToWorld("Camera_Missing", {540, 960}, &found);
  EXPECT_FALSE(found);
  EXPECT_TRUE(IsFinite(none));
}

}  // namespace
