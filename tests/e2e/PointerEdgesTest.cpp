// Bad pointer input against the real scenes: presses, moves and releases at the canvas edges
// and far outside it, drags of length zero, press and release in one frame, and a press and a
// release every frame for a minute. Input goes through the script player (the same verbs as
// --input), so pixel and world-unit events and the script's number limits are all on the path.
// After every frame every transform must be finite and within reach, the spider and its web
// inside the arena, and afterwards an ordinary shot must still fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "flow/SurvivalLevelManager.h"
#include "platform/app/AppSettings.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "scenes/Arena.h"
#include "scenes/Scenes.h"
#include "spider/PlayerMovement.h"
#include "spider/Web_Movement.h"
#include "support/Files.h"

namespace inputedges {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
// Where the spider and its web may be: the arena's walls (their centre lines) and no further.
constexpr float kArenaReach = game::arena_layout::kHalfSize;
// Nothing in either scene, world or canvas, has any business beyond this.
constexpr float kAnyReach = 1e4f;

struct Point {
  double x, y;
};

// The canvas corners and edges (1080 x 1920), the landscape mix-up, and points far outside,
// up to the largest number a script line accepts.
const std::vector<Point> kEdgePoints = {
    {0, 0},     {1079, 0},  {0, 1919},   {1079, 1919}, {1080, 1920}, {1919, 1079},
    {540, 0},   {0, 960},   {1079, 960}, {540, 1919},  {-1, -1},     {-1e6, -1e6},
    {1e6, 1e6}, {1e6, 960}, {540, -1e6}, {1e9, -1e9},  {-1e9, 1e9},  {1e9, 1e9},
};

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

class PointerEdges : public ::testing::TestWithParam<const char*> {
 protected:
  support::ScratchDir scratch{"silkloop-input-edges"};
  fs::path saves = scratch.path();
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::ScriptPlayer> script;
  std::vector<std::string> lines;

  void SetUp() override {
    platform::AppSettings::Current() = platform::AppSettings{};
    platform::AppSettings::Current().saveDir = saves.string();
    platform::Random::InitState(1);
    game::RegisterScenes();
    world = std::make_unique<platform::World>();
    world->LoadSceneNow(GetParam());
    Frames(120);  // the fly-in lands and the tutorial settles
  }

  void TearDown() override {
    if (script) world->input().RemoveSource(script.get());
    world->Shutdown();
    world.reset();
    platform::AppSettings::Current() = platform::AppSettings{};
  }

  uint64_t Frame() const { return world->clock().frameCount; }

  /// Queue a script line `offset` frames from the next one.
  void At(uint64_t offset, const std::string& verbAndArgs) {
    lines.push_back(std::to_string(Frame() + 1 + offset) + " " + verbAndArgs);
  }
  static std::string Pointer(const char* verb, Point p) { return std::string(verb) + " " + Num(p.x) + " " + Num(p.y); }

  /// Play the queued lines: `frames` frames, every one checked.
  void Play(int frames) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    lines.clear();
    platform::ScriptParseResult parsed = platform::ScriptPlayer::Parse(text, "edges.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    if (script) world->input().RemoveSource(script.get());
    script = std::make_unique<platform::ScriptPlayer>(std::move(*parsed.events), "edges.txt");
    world->input().AddSource(script.get());
    Frames(frames);
  }

  void Frames(int n) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) {
      if (auto* m = Movement()) m->isShielded = true;  // the run must outlive the abuse
      world->Step(kFrame);
      CheckEveryObject();
    }
  }

  GameObject* Spider() const { return GameObject::FindWithTag("Spider"); }
  game::PlayerMovement* Movement() const {
    GameObject* s = Spider();
    return s ? s->GetComponent<game::PlayerMovement>() : nullptr;
  }

  void CheckEveryObject() {
    for (GameObject* o : world->Objects()) {
      const platform::Transform& t = o->transform();
      ASSERT_TRUE(t.LocalValuesFinite()) << o->Path() << " at frame " << Frame();
      Vec2 p = t.position();
      ASSERT_TRUE(platform::IsFinite(p)) << o->Path();
      ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), kAnyReach) << o->Path() << " at frame " << Frame();
    }
    if (platform::Camera* cam = platform::Camera::main()) {
      ASSERT_TRUE(std::isfinite(cam->orthographicSize) && cam->orthographicSize > 0.0f);
    }
    ASSERT_TRUE(std::isfinite(platform::Time::timeScale()));
    if (GameObject* s = Spider(); s && s->activeInHierarchy()) {
      Vec2 p = s->transform().position();
      ASSERT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), kArenaReach)
          << "the spider left the arena at frame " << Frame() << ": " << p.x << ", " << p.y;
    }
    GameObject* w = GameObject::FindWithTag("Web");
    auto* web = w ? w->GetComponent<game::Web_Movement>() : nullptr;
    for (Vec2 p : web ? web->lrPts : std::vector<Vec2>{}) {
      ASSERT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), kArenaReach) << "web point at frame " << Frame();
    }
  }

  /// Frames until the spider has stood still for a while (reflecting and bouncing walls send
  /// it on by themselves after a landing) and no wall piece covers it (the shield lets a
  /// sliding blade pass over it, and a shot from inside a wall goes nowhere).
  void WaitUntilStanding() {
    game::PlayerMovement* m = Movement();
    ASSERT_TRUE(m);
    int still = 0;
    for (int i = 0; i < 1200 && still < 10 && !HasFatalFailure(); ++i) {
      Frames(1);
      bool covered = platform::Physics2D::OverlapPoint(Spider()->transform().position(),
                                                       platform::Layers::Mask("Walls")) != nullptr;
      still = m->flying || covered ? 0 : still + 1;
    }
    ASSERT_EQ(still, 10) << "the spider never came to rest in the open";
  }

  /// An ordinary shot along an open line (a wall at least a unit away): the spider must fly
  /// and land somewhere else. The shield lets a sliding saw pass through the spider, and a
  /// shot from inside one goes nowhere, so a few tries are allowed for the saws to move on.
  void ExpectAnOrdinaryShotFlies() {
    // From the menu, the way in must still answer first.
    if (world->activeSceneName() != "SurvivalScene") {
      At(0, "press PlayButton");
      Play(1);
      for (int i = 0; i < 600 && world->activeSceneName() != "SurvivalScene"; ++i) Frames(1);
      ASSERT_EQ(world->activeSceneName(), "SurvivalScene") << "the menu's play control no longer answers";
      Frames(120);
    }
    // The presses may have let an enemy reach the spider: a player takes the run up again
    // from the continue offer or the dead panel (taps there never reach play).
    if (auto* run = world->FindObjectOfType<game::SurvivalLevelManager>()) {
      using State = game::SurvivalLevelManager::RunState;
      if (run->runState == State::ContinueOffer) {
        At(0, "press DeclineButton");
        Play(1);
      }
      if (run->runState == State::Dead) {
        At(0, "press RetryButton");
        Play(1);
        Frames(180);
      }
    }
    GameObject* s = Spider();
    ASSERT_TRUE(s && s->activeInHierarchy());
    game::PlayerMovement* m = Movement();
    ASSERT_TRUE(m);
    float moved = 0.0f;
    for (int attempt = 0; attempt < 5 && moved < 0.3f; ++attempt) {
      WaitUntilStanding();
      if (HasFatalFailure()) return;
      Vec2 from = s->transform().position();
      Vec2 shot;
      // Slanted lines first: a square shot at a bouncing wall comes straight back.
      for (int i = 0; i < 16 && shot == Vec2{}; ++i) {
        int k = i < 8 ? 2 * i + 1 : 2 * (i - 8);
        Vec2 d = Vec2::Rotate({1.0f, 0.0f}, 22.5f * static_cast<float>(k));
        auto hit = platform::Physics2D::Raycast(from, d, 100.0f, platform::Layers::Mask("Walls"));
        if (hit && hit.distance > 1.0f) shot = d;
      }
      if (shot == Vec2{}) continue;
      // The drag points away from the shot.
      At(0, "wdown 0 0");
      At(3, "wmove " + Num(-shot.x) + " " + Num(-shot.y));
      At(4, "wup " + Num(-shot.x) + " " + Num(-shot.y));
      Play(5 + 60);
      moved = Vec2::Distance(s->transform().position(), from);
    }
    EXPECT_GE(moved, 0.3f) << "an ordinary shot no longer moves the spider";
  }
};

// Every pair of edge points as press and release, one pair after the other while the spider
// stands (25 frames apart) and again while it is still flying (4 frames apart, slow motion).
TEST_P(PointerEdges, PressesMovesAndReleasesAtTheEdgesAndFarOutside) {
  for (uint64_t gap : {25u, 4u}) {
    uint64_t f = 0;
    for (Point a : kEdgePoints)
      for (Point b : kEdgePoints) {
        At(f, Pointer("down", a));
        At(f + 1, Pointer("move", {(a.x + b.x) / 2, (a.y + b.y) / 2}));
        At(f + 2, Pointer("move", b));
        At(f + gap - 1, Pointer("up", b));
        f += gap;
      }
    Play(static_cast<int>(f) + 30);
    if (HasFatalFailure()) return;
  }
  // World-unit verbs far outside, through the fixed camera.
  uint64_t f = 0;
  for (Point a : {Point{1e6, -1e6}, Point{-1e9, 1e9}, Point{0, 1e9}, Point{2.5, 2.5}, Point{-1e3, 0}}) {
    At(f, Pointer("wdown", a));
    At(f + 2, "wmove 0 0");
    At(f + 20, Pointer("wup", {-a.x, -a.y}));
    f += 30;
  }
  Play(static_cast<int>(f) + 30);
  ExpectAnOrdinaryShotFlies();
}

// A release where the press was fires nothing, standing or flying, and slow motion ends.
TEST_P(PointerEdges, ZeroLengthDragsStandingAndFlying) {
  game::PlayerMovement* m = Movement();
  for (Point p : {Point{540, 960}, Point{0, 0}, Point{1079, 1919}, Point{-1e6, 1e6}}) {
    if (m) {
      WaitUntilStanding();
      Vec2 before = Spider()->transform().position();
      At(0, Pointer("down", p));
      At(10, Pointer("up", p));
      Play(40);
      EXPECT_EQ(Spider()->transform().position(), before) << "a drag of length zero moved the spider";
      EXPECT_FALSE(m->flying);
    }
    // Now while a flight is under way: a shot, then the empty drag during the flight.
    At(0, "wdown 0 0");
    At(2, "wup 0 1");
    At(5, Pointer("down", p));
    At(9, Pointer("up", p));
    Play(12);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f) << "slow motion must end at the release";
    Frames(60);
    if (HasFatalFailure()) return;
  }
  ExpectAnOrdinaryShotFlies();
}

// Press and release in the same frame, and a minute of it every frame; then a minute of a
// press one frame and a release the next (a shot every other frame, mostly mid-flight).
TEST_P(PointerEdges, APressAndAReleaseEveryFrameForAMinute) {
  for (uint64_t f = 0; f < 3600; ++f) {
    Point p = kEdgePoints[f % kEdgePoints.size()];
    Point q = kEdgePoints[(f * 7 + 3) % kEdgePoints.size()];
    At(f, Pointer("down", p));
    At(f, Pointer("up", q));
  }
  Play(3600);
  if (HasFatalFailure()) return;
  for (uint64_t f = 0; f < 3600; f += 2) {
    Point p{static_cast<double>((f * 37) % 1200) - 60, static_cast<double>((f * 91) % 2040) - 60};
    Point q{static_cast<double>((f * 53) % 1200) - 60, static_cast<double>((f * 17) % 2040) - 60};
    At(f, Pointer("down", p));
    At(f + 1, Pointer("up", q));
  }
  Play(3600 + 30);
  if (HasFatalFailure()) return;
  ExpectAnOrdinaryShotFlies();
}

INSTANTIATE_TEST_SUITE_P(Scenes, PointerEdges, ::testing::Values("SurvivalScene", "MenuScene"),
                         [](const ::testing::TestParamInfo<const char*>& scene) { return std::string(scene.param); });

}  // namespace
}  // namespace inputedges
