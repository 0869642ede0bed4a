// Play input in the real survival scene, driven the way a finger drives it (script `down`,
// `move`, `up` at canvas positions): a press on a control belongs to the control, nothing
// reaches play while the run is paused, on its panels or during an advert, taps inside the
// dead zone fire nothing, the aim guide stays on its line and inside the arena, and Escape
// closes the top layer (pause, resume, decline the offer, leave the dead panel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/PlayerPowerUpsManager.h"
#include "arena/SlicePowerUp.h"
#include "flow/SurvivalLevelManager.h"
#include "platform/ads/AdService.h"
#include "platform/app/AppSettings.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"
#include "scenes/Scenes.h"
#include "spider/PlayerMovement.h"
#include "spider/TrajectoryLine_Moving.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"
#include "state/PlayerSkinsData.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vec2;
using State = game::SurvivalLevelManager::RunState;

constexpr float kFrame = 1.0f / 60.0f;
// An open spot of the arena below the spider (canvas pixels).
constexpr Vec2 kArena{540, 1300};

class PlayInput : public ::testing::Test {
 protected:
  fs::path saves;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::ScriptPlayer> script;
  std::vector<std::string> lines;

  void SetUp() override {
    saves = fs::temp_directory_path() /
            ("silkloop-play-input-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    platform::AppSettings::Current() = platform::AppSettings{};
    platform::AppSettings::Current().saveDir = saves.string();
    platform::Random::InitState(3);
    game::RegisterScenes();
    world = std::make_unique<platform::World>();
    world->LoadSceneNow("SurvivalScene");
    Frames(100);  // the fly-in has landed
  }
  void TearDown() override {
    if (script) world->input().RemoveSource(script.get());
    world->Shutdown();
    world.reset();
    platform::AppSettings::Current() = platform::AppSettings{};
    fs::remove_all(saves);
  }

  /// A script line `offset` frames after the current one (0 = the next frame).
  void At(int offset, const std::string& line) {
    lines.push_back(std::to_string(world->clock().frameCount + 1 + static_cast<uint64_t>(offset)) + " " + line);
  }
  static std::string Pt(const char* verb, Vec2 p) {
    return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
  /// A finger: down at `from`, a move each frame to `to`, up there `frames` frames later.
  void Drag(int offset, Vec2 from, Vec2 to, int frames = 4) {
    At(offset, Pt("down", from));
    for (int i = 1; i < frames; ++i) At(offset + i, Pt("move", from + (to - from) * (float(i) / float(frames - 1))));
    At(offset + frames, Pt("up", to));
  }
  void Play(int frames, const std::function<void()>& eachFrame = {}) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    lines.clear();
    auto parsed = platform::ScriptPlayer::Parse(text, "play.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    if (script) world->input().RemoveSource(script.get());
    script = std::make_unique<platform::ScriptPlayer>(std::move(*parsed.events), "play.txt");
    world->input().AddSource(script.get());
    Frames(frames, eachFrame);
  }
  void Frames(int n, const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) {
      if (auto* m = Movement(); m && m->gameObject()->activeInHierarchy()) m->isShielded = true;
      world->Step(kFrame);
      if (eachFrame) eachFrame();
    }
  }

  /// The canvas centre of the active button named `name` (where a finger taps it).
  Vec2 ButtonAt(const std::string& name) const {
    for (platform::Button* b : world->FindObjectsOfType<platform::Button>())
      if (b->gameObject()->name == name) {
        const platform::Rect r = platform::Ui::CanvasRect(*b->gameObject());
        return {r.x + r.w / 2, r.y + r.h / 2};
      }
    ADD_FAILURE() << "no button " << name;
    return {};
  }
  GameObject* Spider() const { return GameObject::FindWithTag("Spider"); }
  game::PlayerMovement* Movement() const {
    GameObject* s = Spider();
    return s ? s->GetComponent<game::PlayerMovement>() : nullptr;
  }
  game::SurvivalLevelManager* Run() const { return world->FindObjectOfType<game::SurvivalLevelManager>(); }
  game::Web_Movement* Web() const { return world->FindObjectOfType<game::Web_Movement>(true); }
  game::TrajectoryLine_Moving* Guide() const { return world->FindObjectOfType<game::TrajectoryLine_Moving>(true); }
  /// Every enemy's position, in creation order.
  std::vector<Vec2> Enemies() const {
    std::vector<Vec2> out;
    for (GameObject* o : world->Objects())
      if (o->tag == "Enemy" && o->activeInHierarchy()) out.push_back(o->transform().position());
    return out;
  }
  /// The spider's position and the web's vertex count: what a shot would change.
  std::pair<Vec2, size_t> PlayMarks() const {
    GameObject* s = Spider();
    return {s ? s->transform().position() : Vec2{}, Web() ? Web()->lrPts.size() : 0u};
  }
  void WaitUntilStanding() {
    for (int i = 0; i < 600 && Movement() && Movement()->flying; ++i) Frames(1);
    Frames(10);
    ASSERT_FALSE(Movement()->flying);
  }
};

TEST_F(PlayInput, ATapOnThePauseButtonStopsTimeAndEveryEnemyAndDragsBehindThePanelDoNothing) {
  WaitUntilStanding();
  const Vec2 pause = ButtonAt("PauseButton");
  At(0, Pt("down", pause));
  At(1, Pt("up", pause));
  Play(3);
  ASSERT_EQ(Run()->runState, State::Paused);
  const std::vector<Vec2> enemies = Enemies();
  const auto marks = PlayMarks();
  // Five seconds of frames with drags across the arena and over the panel.
  // (Beside the panel's card: a press on one of its controls would be that control's.)
  Drag(20, {60, 1600}, {60, 1880}, 6);
  Drag(60, {1040, 1800}, {1040, 300}, 10);
  Drag(120, {60, 1600}, {70, 1610}, 2);
  Play(300, [&] { ASSERT_EQ(platform::Time::timeScale(), 0.0f) << "frame " << world->clock().frameCount; });
  EXPECT_EQ(Enemies(), enemies);
  EXPECT_EQ(PlayMarks(), marks);
  EXPECT_EQ(Run()->runState, State::Paused);
}

TEST_F(PlayInput, OnTheContinueOfferAndDuringTheAdvertNothingReachesPlay) {
  // A slice skin: a double press would clear the arena if it got through.
  auto* powerUps = world->FindObjectOfType<game::PlayerPowerUpsManager>(true);
  ASSERT_TRUE(powerUps);
  powerUps->currentPowerUp = game::PlayerPowerUpsData::PowerUp::Slice;
  auto* slice = world->FindObjectOfType<game::SlicePowerUp>(true);
  ASSERT_TRUE(slice);
  WaitUntilStanding();
  // A first press just before the death opens a double-press pair.
  Drag(0, kArena, kArena, 1);
  Play(3);
  Run()->GameOver();
  ASSERT_EQ(Run()->runState, State::ContinueOffer);
  Frames(30);
  const auto marks = PlayMarks();
  // Two taps beside the controls, then a drag.
  Drag(0, {200, 1500}, {200, 1500}, 1);
  Drag(4, {200, 1500}, {200, 1500}, 1);
  Drag(10, {540, 1700}, {540, 1000}, 8);
  // Two taps on the card itself, on its text between the title and the controls.
  const Vec2 card = ButtonAt("ContinueButton") - Vec2{0, 250};
  Drag(24, card, card, 1);
  Drag(27, card, card, 1);
  Play(40, [&] { ASSERT_EQ(platform::Time::timeScale(), 0.0f); });
  EXPECT_FALSE(slice->IsActive());
  EXPECT_EQ(PlayMarks(), marks);

  // Accept: the advert runs in real time; drags meanwhile move nothing.
  // The accept button, tapped where it stands on the continue card.
  const Vec2 accept = ButtonAt("ContinueButton");
  At(0, Pt("down", accept));
  At(1, Pt("up", accept));
  Play(3);
  ASSERT_TRUE(platform::AdService::Get().isShowing());
  Drag(0, {540, 1700}, {540, 1000}, 8);
  Drag(12, {100, 900}, {100, 900}, 1);
  Drag(14, {100, 900}, {100, 900}, 1);
  At(16, "key back");  // the advert owns the screen: the offer is not declined behind it
  Play(30);
  ASSERT_TRUE(platform::AdService::Get().isShowing());
  EXPECT_EQ(Run()->runState, State::ContinueOffer);
  EXPECT_FALSE(slice->IsActive());
  EXPECT_EQ(PlayMarks(), marks);
}

TEST_F(PlayInput, ReleasesInsideTheDeadZoneFireNothingAndShowNoGuide) {
  struct Case {
    const char* what;
    Vec2 move;    // where the finger goes from the press
    Vec2 backTo;  // where it is released (relative to the press)
    bool fires;
  };
  const Case cases[] = {
      {"a 10-px drag", {0, 10}, {0, 10}, false},
      {"a 30-px drag", {-21, 21}, {-21, 21}, false},
      {"out 200 px and back inside", {0, 200}, {4, 8}, false},
      {"a 200-px drag", {0, 200}, {0, 200}, true},  // last: it may bounce on for long
  };
  auto* line = Guide()->lr.get();
  for (const Case& c : cases) {
    WaitUntilStanding();
    if (HasFatalFailure()) return;
    const auto before = PlayMarks();
    const Vec2 press = kArena;
    At(0, Pt("down", press));
    At(1, Pt("move", press + c.move * 0.5f));
    At(2, Pt("move", press + c.move));
    At(3, Pt("move", press + c.backTo));
    At(4, Pt("up", press + c.backTo));
    bool guideShown = false, guideAfterBack = false;
    int frame = 0;
    Play(1);
    Frames(3, [&] {
      ++frame;
      if (frame == 2) guideShown = line->positionCount() == 2;  // at the full move
      if (frame == 3) guideAfterBack = line->positionCount() == 2;
    });
    Frames(1);
    const bool beyond = c.move.Length() >= game::kAimDeadZonePixels;
    EXPECT_EQ(guideShown, beyond) << c.what;
    EXPECT_EQ(guideAfterBack, c.fires) << c.what;
    EXPECT_EQ(Movement()->flying, c.fires) << c.what;
    if (!c.fires) {
      EXPECT_EQ(PlayMarks(), before) << c.what;
    }
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << c.what;
  }
}

TEST_F(PlayInput, TheGuideStaysOnItsLineAndInsideTheArenaWhileTheAimTurns) {
  WaitUntilStanding();
  auto* guide = Guide();
  const float half = guide->arenaHalfExtent;
  ASSERT_GT(half, 2.0f);
  // A long drag that sweeps round the press: the aim turns every frame, and its front end
  // would reach far past the walls.
  const Vec2 press{540, 960};
  At(0, Pt("down", press));
  for (int i = 1; i <= 60; ++i) {
    const float a = 0.12f * static_cast<float>(i);
    At(i, Pt("move", press + Vec2{std::cos(a), std::sin(a)} * 900.0f));
  }
  At(61, Pt("up", press + Vec2{900, 0}));
  int checked = 0;
  Play(61, [&] {
    auto* lr = guide->lr.get();
    if (lr->positionCount() != 2) return;
    const Vec2 p0 = lr->GetPosition(0), p1 = lr->GetPosition(1);
    const Vec2 arrow = guide->strelica->transform().position();
    for (Vec2 p : {p0, p1, arrow}) {
      EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), half + 1e-3f) << "frame " << world->clock().frameCount;
    }
    EXPECT_NEAR(Vec2::Distance(arrow, p1), 0.0f, 1e-4f);
    GameObject* circle = guide->trajectoryCircle.get();
    if (circle->activeInHierarchy()) {
      const Vec2 c = circle->transform().position();
      EXPECT_LE(std::max(std::fabs(c.x), std::fabs(c.y)), half + 1e-3f);
      // On the aim line: the cross product of the line's direction and the way to the circle.
      const Vec2 d = (p1 - p0).Normalized(), e = c - p0;
      EXPECT_NEAR(d.x * e.y - d.y * e.x, 0.0f, 2e-3f) << "frame " << world->clock().frameCount;
    }
    ++checked;
  });
  EXPECT_GT(checked, 50);
}

TEST_F(PlayInput, EscapePausesARunAndResumesIt) {
  At(0, "key escape");
  Play(2);
  EXPECT_EQ(Run()->runState, State::Paused);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  At(0, "key back");
  Play(2);
  EXPECT_EQ(Run()->runState, State::Playing);
  EXPECT_GT(platform::Time::timeScale(), 0.0f);
}

TEST_F(PlayInput, EscapeDeclinesTheContinueOfferAndLeavesTheDeadPanelForTheMenu) {
  WaitUntilStanding();
  Run()->GameOver();
  Frames(10);
  ASSERT_EQ(Run()->runState, State::ContinueOffer);
  At(0, "key escape");
  Play(2);
  EXPECT_EQ(Run()->runState, State::Dead);  // as "NO THANKS": the run ends, time runs again
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  At(10, "key back");
  Play(12);
  EXPECT_EQ(Run()->runState, State::Leaving);
  Frames(150);
  EXPECT_EQ(world->activeSceneName(), "MenuScene");
}

TEST_F(PlayInput, TheFreeSkinHasNoActivePowerUpAndASliceSkinIsForSale) {
  auto* skins = world->FindObjectOfType<game::PlayerSkinsData>(true);
  ASSERT_TRUE(skins && !skins->players.empty());
  EXPECT_EQ(skins->players[0].price, 0);
  EXPECT_EQ(skins->players[0].powerUp, game::PlayerPowerUpsData::PowerUp::Freeze);
  EXPECT_TRUE(std::any_of(skins->players.begin() + 1, skins->players.end(), [](const auto& p) {
    return p.powerUp == game::PlayerPowerUpsData::PowerUp::Slice && p.price > 0;
  }));
  EXPECT_EQ(world->FindObjectOfType<game::PlayerPowerUpsManager>(true)->currentPowerUp,
            game::PlayerPowerUpsData::PowerUp::Freeze);
}

}  // namespace
}  // namespace runtest
