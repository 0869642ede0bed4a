/*
 * Runs the autoplay bot in a walled square about 5 units wide and checks the shots it picks, the
 * order of its pointer events, its panel presses and its chaos input. A recorder is registered as
 * a pointer source of the world: when the world polls it, it asks the bot for events, notes them
 * with the frame and the spider's state, and passes them on. Where the spider has to move, a small
 * flight component turns those events into travel and lengthens the web that later shots are
 * judged against. The random generator is shared, so a repeatable run has to seed it before the
 * bot acts.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>

#include "bot/AutoplayBot.h"
#include "platform/ads/AdService.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

using game::AutoplayBot;
using platform::BoxCollider2D;
using platform::Camera;
using platform::GameObject;
using platform::Input;
using platform::LineRenderer;
using platform::PointerEvent;
using platform::Vec2;
using platform::World;

namespace {

// One step is a sixtieth of a second, so the frame counts below read as time: `Run(60)` is one
// second.
constexpr float kDt = 1.0f / 60.0f;
// Distance from the middle to each wall's centre line. The walls are 0.16 thick, so their inner
// faces stand at 2.42.
constexpr float kHalf = 2.5f;

struct Recorded {
  uint64_t frame;
  PointerEvent event;
  Vec2 spider;      // the spider's position when the event was made
  int spiderStill;  // frames the spider had not moved by then
};

// Puts the bot between the input and the world and writes down what it does.
struct Recorder : platform::PointerSource {
  // The bot is not registered with the input itself; only the recorder is, so each event reaches
  // the world once.
  AutoplayBot bot;
  std::vector<Recorded> events;
  Vec2 lastSpider;
  int still = 0;
  // The spider is sampled before the bot is asked, so an event carries the state it was decided
  // on. The bot writes to a list of its own because `out` may already hold other sources' events,
  // which must not be recorded as the bot's.
  void Poll(World& world, std::vector<PointerEvent>& out) override {
    Vec2 spider;
    if (GameObject* s = world.FindWithTag("Spider")) spider = s->transform().position();
    // The limit is on the squared length, so the spider counts as still when it moved less than
    // 0.00001 units since the last poll. One moving frame sets the count back to zero.
    still = (spider - lastSpider).SqrLength() < 1e-10f ? still + 1 : 0;
    lastSpider = spider;
    std::vector<PointerEvent> mine;
    bot.Poll(world, mine);
    for (const PointerEvent& e : mine) events.push_back({world.clock().frameCount, e, spider, still});
    out.insert(out.end(), mine.begin(), mine.end());
  }
};

// Flies the spider like the game does, without the rest of the game: on release it casts from
// the spider along press minus release against "Walls" and moves there linearly in 0.4 s,
// and the web (tagged "Web") gets the landing point.
struct TestFlight : platform::Component {
  LineRenderer* web = nullptr;
  Vec2 pressWorld, from, to;
  // Share of the flight already done. It starts at 1, meaning landed, so nothing moves before the
  // first release.
  float t = 1.0f;
  // A frame with both a press and a release is taken as the press alone, so a tap starts no
  // flight. `web` is used without a check and has to be set when the component is added.
  void Update() override {
    Camera* cam = Camera::FindWithTag("Camera_Static");
    if (Input::GetMouseButtonDown(0))
      pressWorld = cam->ScreenToWorldPoint(Input::mousePosition());
    else if (Input::GetMouseButtonUp(0)) {
      // The spider goes against the drag: pressing at (0, 0) and releasing at (0, -1) in world
      // units gives the aim (0, 1), straight up.
      Vec2 aim = pressWorld - cam->ScreenToWorldPoint(Input::mousePosition());
      auto hit = platform::Physics2D::Raycast(transform()->position(), aim, 100, platform::Layers::Mask("Walls"));
      if (hit) {
        from = transform()->position();
        // Stops short of the wall by a hundredth of the aim, so the next cast does not begin on
        // the wall's face. The aim is not normalised: one 2 units long leaves a gap of 0.02.
        to = hit.point - aim / 100.0f;
        t = 0.0f;
        auto pts = web->positions();
        pts.push_back(to);
        if (pts.size() > 6) pts.erase(pts.begin());  // keep the web short, as loops would
        web->SetPositions(pts);
      }
    }
    // Runs in the release frame as well, because `t` was just set to 0. At 60 steps a second each
    // adds 1/24, so a flight takes about 24 steps, and the cap at 1 makes it end on `to` instead
    // of past it.
    if (t < 1.0f) {
      t = std::min(1.0f, t + platform::Time::deltaTime() / 0.4f);
      transform()->SetPosition(Vec2::Lerp(from, to, t));
    }
  }
};

// A camera, four walls, a spider and an empty web, built anew for each test. The object pointers
// are borrowed and never deleted here; the recorder alone is owned by the fixture.
struct BotArena : ::testing::Test {
  World world;
  Camera* cam = nullptr;
  GameObject* spider = nullptr;
  LineRenderer* web = nullptr;
  std::map<std::string, GameObject*> walls;
  Recorder* recorder = nullptr;

  void SetUp() override {
    // A fixed seed, so tests that do not seed for themselves still play the same run every time.
    platform::Random::InitState(7);
    GameObject* fixed = GameObject::Create("Camera_Static");
    fixed->tag = "Camera_Static";
    cam = fixed->AddComponent<Camera>();
    cam->orthographicSize = 4.8f;
    struct Side {
      const char* name;
      Vec2 center, size;
    };
    for (const Side& s :
         {Side{"Top", {0, kHalf}, {2 * kHalf, 0.16f}}, Side{"Bottom", {0, -kHalf}, {2 * kHalf, 0.16f}},
          Side{"Left", {-kHalf, 0}, {0.16f, 2 * kHalf}}, Side{"Right", {kHalf, 0}, {0.16f, 2 * kHalf}}}) {
      GameObject* w = GameObject::Create(std::string("Wall_") + s.name);
      w->tag = "Wall";
      // The layer decides what a cast can hit, the tag what kind of wall it is. A test can
      // therefore retag a wall as an enemy wall and it still stops the ray.
      w->SetLayer("Walls");
      w->transform().localPosition = s.center;
      w->AddComponent<BoxCollider2D>()->size = s.size;
      walls[s.name] = w;
    }
    spider = GameObject::Create("Spider");
    spider->tag = "Spider";
    GameObject* webObj = GameObject::Create("Web");
    webObj->tag = "Web";
    web = webObj->AddComponent<LineRenderer>();
  }
  // The input holds a plain pointer to the recorder, so it is taken out before it is deleted. The
  // world is a member and still alive at this point.
  void TearDown() override {
    if (recorder) world.input().RemoveSource(recorder);
    delete recorder;
  }
  // Overwrites `recorder` without looking at the old one: a test that attaches a second time first
  // has to remove and delete the earlier recorder, as the seed loop below does.
  Recorder& Attach(const AutoplayBot::Settings& settings) {
    recorder = new Recorder;
    recorder->bot.settings = settings;
    world.input().AddSource(recorder);
    return *recorder;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  // Returns null when nothing was pressed yet. The pointer leads into the event list, which may
  // move as it grows, so it should not be kept across further steps.
  const Recorded* FirstDown() const {
    for (const Recorded& r : recorder->events)
      if (r.event.type == PointerEvent::Type::Down) return &r;
    return nullptr;
  }
  // Where a press at `press` released at `release` sends the spider (as the game casts it).
  struct Landing {
    Vec2 end;
    std::string tag;
  };
  // Has to stay in step with `TestFlight::Update`: the same press minus release, the same mask and
  // the same hundredth taken off the end. Gives nothing when the ray meets no wall.
  std::optional<Landing> Predict(Vec2 origin, Vec2 press, Vec2 release) const {
    Vec2 aim = cam->ScreenToWorldPoint(press) - cam->ScreenToWorldPoint(release);
    auto hit = platform::Physics2D::Raycast(origin, aim, 100, platform::Layers::Mask("Walls"));
    if (!hit) return std::nullopt;
    return Landing{hit.point - aim / 100.0f, hit.gameObject()->tag};
  }
  // Whether the segment a-b crosses the web's segments except its last one.
  bool CrossesWeb(Vec2 a, Vec2 b) const {
    const auto& p = web->positions();
    // With three points only segment 0 is tested, with two or fewer none. Writing `i + 2` on the
    // left avoids `size() - 2`, which would wrap to a huge number for an empty web. The limit on
    // `t` drops a touch at the very start of a-b.
    for (size_t i = 0; i + 2 < p.size(); ++i)
      if (auto x = platform::geometry::IntersectSegments(a, b, p[i], p[i + 1]); x && x->t > 1e-3f) return true;
    return false;
  }
};

// With these three chances at zero the bot is left with its considered choice, so a test can
// demand a good shot every time.
AutoplayBot::Settings BestShotsOnly() {
  AutoplayBot::Settings s;
  s.randomShotChance = 0.0f;
  s.hoopShotChance = 0.0f;
  s.flyingShotChance = 0.0f;
  return s;
}

TEST_F(BotArena, ChosenShotClosesALoopWhenOneCanBeClosed) {
  const Vec2 s{2, -2};
  spider->transform().localPosition = s;
  // Only the short first segment up-left can be crossed; the last one ends at the spider.
  web->SetPositions({{-2, 1}, {-1, 2}, s});
  int crossingDirections = 0;
  // Samples the full circle in steps of 5 degrees. Seen from (2, -2) the first segment spans
  // roughly 127 to 143 degrees, so only 130, 135 and 140 cross it: 3 of 72.
  for (int k = 0; k < 72; ++k) {
    float a = static_cast<float>(k) * 5.0f * platform::kDeg2Rad;
    auto hit = platform::Physics2D::Raycast(s, {std::cos(a), std::sin(a)}, 100, platform::Layers::Mask("Walls"));
    if (hit && CrossesWeb(s, hit.point)) ++crossingDirections;
  }
  ASSERT_GT(crossingDirections, 0);
  ASSERT_LT(crossingDirections, 8);  // a random shot would rarely find it

  // Several seeds, so one lucky pick cannot pass the test. The spider has no flight component and
  // stays at `s`, which gives every seed the same problem to solve.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    platform::Random::InitState(seed);
    // On the first pass there is no recorder yet; later passes take the old one out before a fresh
    // bot goes in, so no drag or event carries over.
    if (recorder) world.input().RemoveSource(recorder);
    delete recorder;
    recorder = nullptr;
    Attach(BestShotsOnly());
    Run(32);
    const Recorded* down = FirstDown();
    ASSERT_NE(down, nullptr);
    const Recorded* up = nullptr;
    // Keeps only the first release, the one that belongs to the first press.
    for (const Recorded& r : recorder->events)
      if (r.event.type == PointerEvent::Type::Up && !up) up = &r;
    ASSERT_NE(up, nullptr);
    auto landing = Predict(s, down->event.canvas, up->event.canvas);
    ASSERT_TRUE(landing.has_value());
    EXPECT_TRUE(CrossesWeb(s, landing->end));
    // The line above judges the shot by the pointer positions sent, this one by the landing the
    // bot had planned; both have to cross the web.
    EXPECT_TRUE(CrossesWeb(s, recorder->bot.lastShot().end));
  }
}

TEST_F(BotArena, AvoidsEnemyWallsAndEnemiesOnTheWay) {
  const Vec2 s{0, -2};
  spider->transform().localPosition = s;
  // A loop could be closed straight up, but the top wall kills; an enemy sits to the left.
  walls["Top"]->tag = "Wall_Enemy";
  // The long segment at height 0.5 lies across nearly the whole square above the spider, which
  // makes the forbidden upward shot the tempting one.
  web->SetPositions({{-2.3f, 0.5f}, {2.3f, 0.5f}, s});
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->tag = "Enemy";
  enemy->transform().localPosition = {-1.5f, -1.2f};
  enemy->AddComponent<platform::CircleCollider2D>()->radius = 0.3f;
  // The bot is asked directly and no frame is run, so only the choice itself is under test and not
  // the drag that carries it out.
  for (uint64_t seed : {11u, 12u, 13u, 14u}) {
    platform::Random::InitState(seed);
    AutoplayBot bot;
    bot.settings = BestShotsOnly();
    AutoplayBot::Shot shot;
    ASSERT_TRUE(bot.ChooseShot(world, s, &shot));
    EXPECT_NE(shot.wallTag, "Wall_Enemy") << seed;
    // Measured from the enemy's centre to the whole path, so anything above its radius of 0.3
    // means the flight does not touch it.
    EXPECT_GT(platform::geometry::DistancePointSegment(enemy->transform().position(), s, shot.end), 0.3f) << seed;
    EXPECT_GT((shot.end - s).Length(), 0.5f) << seed;
  }
}

TEST_F(BotArena, PlaysInTurnsPressDragReleaseAndWaitsForTheLanding) {
  spider->transform().localPosition = {0.3f, -0.4f};
  web->SetPositions({{0.3f, -0.4f}});
  // The callback hands over the web at creation, since `Update` uses it on the first release that
  // meets a wall.
  spider->AddComponent<TestFlight>([&](TestFlight& f) { f.web = web; });
  AutoplayBot::Settings settings;
  // Shots in flight would break the check below that the spider has been still for 3 frames at
  // each press.
  settings.flyingShotChance = 0.0f;
  Recorder& rec = Attach(settings);
  Run(1500);

  int downs = 0;
  bool held = false;
  const Recorded* down = nullptr;
  // Replays the events as a small state machine: `held` says whether a press is open and `down` is
  // the press that a release is measured against. The list no longer grows here, so pointers into
  // it stay valid.
  for (size_t i = 0; i < rec.events.size(); ++i) {
    const Recorded& r = rec.events[i];
    if (i > 0) {
      EXPECT_NE(rec.events[i - 1].frame, r.frame) << "two events in frame " << r.frame;
    }
    switch (r.event.type) {
      case PointerEvent::Type::Down:
        ASSERT_FALSE(held) << "press while held, frame " << r.frame;
        held = true;
        down = &r;
        ++downs;
        EXPECT_GE(r.spiderStill, 3) << "shot before the spider landed, frame " << r.frame;
        break;
      case PointerEvent::Type::Move:
        EXPECT_TRUE(held) << "move without a press, frame " << r.frame;
        break;
      case PointerEvent::Type::Up: {
        ASSERT_TRUE(held) << "release without a press, frame " << r.frame;
        held = false;
        ASSERT_NE(down, nullptr);
        // The release has to come in a later frame, because `TestFlight` ignores one that shares
        // the frame of its press.
        EXPECT_GT(r.frame, down->frame);
        float drag = (r.event.canvas - down->event.canvas).Length();
        // Drag lengths are in canvas pixels, from 120 to 400; the 0.01 allows for float rounding
        // in the square root.
        EXPECT_GE(drag, 120.0f - 1e-2f);
        EXPECT_LE(drag, 400.0f + 1e-2f);
        for (Vec2 p : {r.event.canvas, down->event.canvas}) {
          EXPECT_TRUE(p.x >= 0 && p.x <= Input::kCanvasWidth && p.y >= 0 && p.y <= Input::kCanvasHeight);
        }
        // Casts from where the spider was at the press and checks the wall that the actual pointer
        // positions lead to, not the one the bot says it chose.
        auto landing = Predict(down->spider, down->event.canvas, r.event.canvas);
        ASSERT_TRUE(landing.has_value());
        EXPECT_NE(landing->tag, "Wall_Enemy");
        break;
      }
    }
  }
  // 20 shots in 1500 frames leave 75 frames for each, about 24 of them in flight.
  EXPECT_GE(downs, 20);
  EXPECT_EQ(rec.bot.shotCount(), downs);
}

TEST_F(BotArena, SameSeedSameEvents) {
  // Builds a whole world of its own for each call, so nothing from an earlier run can affect the
  // next. The seed is set inside because the generator is shared: the second run would otherwise
  // go on where the first stopped.
  auto play = [&](uint64_t seed) {
    World w;
    platform::Random::InitState(seed);
    GameObject* fixed = GameObject::Create("Camera_Static");
    fixed->tag = "Camera_Static";
    fixed->AddComponent<Camera>()->orthographicSize = 4.8f;
    for (Vec2 c : {Vec2{0, kHalf}, Vec2{0, -kHalf}}) {
      GameObject* wall = GameObject::Create("Wall");
      wall->tag = "Wall";
      wall->SetLayer("Walls");
      wall->transform().localPosition = c;
      wall->AddComponent<BoxCollider2D>()->size = {2 * kHalf, 0.16f};
    }
    for (Vec2 c : {Vec2{-kHalf, 0}, Vec2{kHalf, 0}}) {
      GameObject* wall = GameObject::Create("Wall");
      wall->tag = "Wall";
      wall->SetLayer("Walls");
      wall->transform().localPosition = c;
      wall->AddComponent<BoxCollider2D>()->size = {0.16f, 2 * kHalf};
    }
    GameObject* sp = GameObject::Create("Spider");
    sp->tag = "Spider";
    GameObject* webObj = GameObject::Create("Web");
    webObj->tag = "Web";
    auto* lr = webObj->AddComponent<LineRenderer>();
    sp->AddComponent<TestFlight>([&](TestFlight& f) { f.web = lr; });
    Recorder rec;
    w.input().AddSource(&rec);
    for (int i = 0; i < 600; ++i) w.Step(kDt);
    // `rec` is a local declared after `w` and is destroyed first, so the input must let go of it
    // here.
    w.input().RemoveSource(&rec);
    std::vector<std::tuple<uint64_t, int, float, float>> out;
    for (const Recorded& r : rec.events)
      out.emplace_back(r.frame, static_cast<int>(r.event.type), r.event.canvas.x, r.event.canvas.y);
    return out;
  };
  auto a = play(99);
  auto b = play(99);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Without a run on another seed, a bot that ignored the generator would pass as well.
  EXPECT_NE(a, play(100));
}

TEST_F(BotArena, PressesAPanelButtonInRealTimeAndStopsShootingMeanwhile) {
  spider->transform().localPosition = {0, 0};
  platform::Canvas* canvas = platform::Ui::MakeCanvas("Panel");
  std::vector<std::string> clicked;
  uint64_t clickFrame = 0;
  for (const char* name : {"ContinueButton", "DeclineButton"}) {
    auto* b = platform::Ui::MakeButton(canvas->gameObject(), name, {540, name[0] == 'C' ? 800.0f : 1100.0f}, {400, 150},
                                       name);
    std::string n = name;
    b->AddListener([this, &clicked, &clickFrame, canvas, n] {
      clicked.push_back(n);
      clickFrame = world.clock().frameCount;
      // Hides the whole panel, so the second button can no longer be pressed and exactly one click
      // is expected.
      canvas->gameObject()->SetActive(false);
    });
  }
  Recorder& rec = Attach(AutoplayBot::Settings{});
  // With game time at zero, only a bot that counts real time ever gets round to the button.
  world.SetTimeScale(0.0f);  // the continue offer stops time
  Run(static_cast<int>(2.6f / kDt));
  ASSERT_EQ(clicked.size(), 1u);
  // 0.8 s is 48 steps; one is taken off as slack for rounding and for where the frame count
  // starts.
  EXPECT_GE(clickFrame, static_cast<uint64_t>(0.8f / kDt) - 1);
  // Pointer events are allowed only after the click, so the click itself did not come from the
  // recorded pointer: the bot presses buttons by another way.
  for (const Recorded& r : rec.events) EXPECT_GT(r.frame, clickFrame) << "pointer used while the panel was up";

  world.SetTimeScale(1.0f);
  Run(60);
  EXPECT_FALSE(rec.events.empty());  // play goes on once the panel is gone
}

TEST_F(BotArena, LetsGoOfADragWhenAPanelAppears) {
  spider->transform().localPosition = {0, 0};
  AutoplayBot::Settings settings = BestShotsOnly();
  Recorder& rec = Attach(settings);
  // Stops right after the step that brings the first press, so the drag is still open when the
  // panel is put up.
  for (int i = 0; i < 200 && !FirstDown(); ++i) world.Step(kDt);
  ASSERT_NE(FirstDown(), nullptr);
  ASSERT_EQ(rec.events.size(), 1u);  // only the press so far
  platform::Canvas* canvas = platform::Ui::MakeCanvas("Panel");
  platform::Ui::MakeButton(canvas->gameObject(), "RetryButton", {540, 960}, {400, 150}, "Retry");
  // Three frames is all the bot gets to release the pointer. The button has no listener and the
  // panel stays up, so no further events may follow.
  Run(3);
  ASSERT_GE(rec.events.size(), 2u);
  EXPECT_EQ(rec.events.back().event.type, PointerEvent::Type::Up);
  EXPECT_GT(rec.events.back().frame, rec.events.front().frame);
  const size_t after = rec.events.size();
  Run(30);
  EXPECT_EQ(rec.events.size(), after);
}

TEST_F(BotArena, LeavesThePanelsUnderAnAdvertAloneAlsoBeforeItsSkipCanBeUsed) {
  spider->transform().localPosition = {0, 0};
  platform::Canvas* canvas = platform::Ui::MakeCanvas("Panel");
  int retries = 0;
  platform::Ui::MakeButton(canvas->gameObject(), "RetryButton", {540, 960}, {400, 150}, "Retry")->AddListener([&] {
    ++retries;
  });
  platform::AdService& ads = platform::AdService::Get();
  ads.Initialize("1234567", true);
  AutoplayBot::Settings settings;
  // A wait of only 0.1 s means the bot would press Retry early in the 0.9 s below if it took the
  // covered panel for usable.
  settings.minPanelSeconds = settings.maxPanelSeconds = 0.1f;
  Attach(settings);
  ads.Show("Interstitial");
  // The skip control is greyed out for its first second: nothing of the card is listed yet.
  Run(static_cast<int>(0.9f / kDt));
  ASSERT_TRUE(ads.isShowing());
  EXPECT_EQ(retries, 0);
  // Half a second more than the advert lasts leaves time for the panel press. Pressing does not
  // hide the panel, so more than one retry is fine.
  Run(static_cast<int>((platform::AdService::kAdvertSeconds + 0.5f) / kDt));
  EXPECT_FALSE(ads.isShowing());
  EXPECT_GE(retries, 1);  // once the card is gone the panel is pressed
}

// Writes down the app pause notices in order (true: to the background).
struct PauseLog : platform::Component {
  std::vector<bool>* notices = nullptr;
  void OnApplicationPause(bool paused) override { notices->push_back(paused); }
};

TEST_F(BotArena, ChaosMixesStrayInputPausesAndBackgroundsIntoThePlay) {
  spider->transform().localPosition = {0.3f, -0.4f};
  web->SetPositions({{0.3f, -0.4f}});
  spider->AddComponent<TestFlight>([&](TestFlight& f) { f.web = web; });
  std::vector<bool> notices;
  GameObject::Create("PauseLog")->AddComponent<PauseLog>([&](PauseLog& l) { l.notices = &notices; });
  // The run's pause button, and the pause panel it opens.
  int pauses = 0, resumes = 0;
  platform::Canvas* hud = platform::Ui::MakeCanvas("Hud");
  platform::Canvas* panel = platform::Ui::MakeCanvas("PausePanel");
  // The two canvases take turns: each button hides its own and shows the other, so a second pause
  // can only follow a resume.
  panel->gameObject()->SetActive(false);
  platform::Ui::MakeButton(hud->gameObject(), "PauseButton", {960, 150}, {120, 120}, "II")->AddListener([&] {
    ++pauses;
    hud->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
  });
  platform::Ui::MakeButton(panel->gameObject(), "ResumeButton", {540, 960}, {400, 150}, "Resume")->AddListener([&] {
    ++resumes;
    panel->gameObject()->SetActive(false);
    hud->gameObject()->SetActive(true);
  });
  AutoplayBot::Settings settings;
  settings.chaos = true;
  settings.backgroundChance = 0.01f;
  settings.pauseChance = 0.01f;
  settings.strayPressChance = 0.05f;
  settings.strayReleaseChance = 0.02f;
  settings.maxBackgroundFrames = 20;
  settings.menuChance = 0.0f;
  // No trips to the menu and a resume for every pause, which the equal counts at the end rely on.
  settings.resumeChance = 1.0f;
  Recorder& rec = Attach(settings);
  Run(6000);
  // Let the last trip to the background and the last pause end.
  for (int i = 0; i < 600 && ((!notices.empty() && notices.back()) || panel->gameObject()->activeSelf()); ++i) Run(1);

  // Taps (a press and a release in one frame), presses held over frames, presses off the canvas.
  int taps = 0, offCanvas = 0, downs = 0;
  for (size_t i = 0; i < rec.events.size(); ++i) {
    const Recorded& r = rec.events[i];
    if (r.event.type != PointerEvent::Type::Down) continue;
    ++downs;
    const Vec2 p = r.event.canvas;
    if (p.x < 0 || p.y < 0 || p.x > Input::kCanvasWidth || p.y > Input::kCanvasHeight) ++offCanvas;
    // A tap is a press whose very next event is a release in the same frame; everything else
    // counts as held.
    if (i + 1 < rec.events.size() && rec.events[i + 1].frame == r.frame &&
        rec.events[i + 1].event.type == PointerEvent::Type::Up)
      ++taps;
  }
  EXPECT_GE(taps, 5);
  EXPECT_GE(offCanvas, 1);
  EXPECT_GE(downs - taps, 40);         // shots and held presses
  EXPECT_GE(rec.bot.shotCount(), 20);  // and it still plays
  // Every trip to the background comes back, in order.
  ASSERT_GE(notices.size(), 10u);
  ASSERT_EQ(notices.size() % 2, 0u);
  // Even places are departures and odd ones returns, so two departures in a row would show up at
  // once.
  for (size_t i = 0; i < notices.size(); ++i) EXPECT_EQ(notices[i], i % 2 == 0) << i;
  EXPECT_GE(pauses, 10);
  EXPECT_EQ(resumes, pauses);
}

// Takes the spider away first, then the camera. The second part passes the origin in by hand, so
// the missing camera is the reason that no shot is found.
TEST_F(BotArena, DoesNothingWithoutSpiderOrCamera) {
  Recorder& rec = Attach(AutoplayBot::Settings{});
  GameObject::Destroy(spider);
  Run(60);
  EXPECT_TRUE(rec.events.empty());
  AutoplayBot bot;
  GameObject::Destroy(cam->gameObject());
  Run(1);
  AutoplayBot::Shot shot;
  EXPECT_FALSE(bot.ChooseShot(world, {0, 0}, &shot));
}

}  // namespace
