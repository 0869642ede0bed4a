#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdService.h"
#include "platform/app/App.h"
#include "platform/app/AppSettings.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UiSystem.h"
#include "state/RunTally.h"

namespace game {

using platform::Aabb;
using platform::Camera;
using platform::Collider2D;
using platform::GameObject;
using platform::LineRenderer;
using platform::PointerEvent;
using platform::Random;
using platform::Vec2;
using platform::World;

namespace {

constexpr float kRayLength = 100.0f;
// Movement below this (world units per frame) counts as standing still.
constexpr float kStillEpsilon = 1e-4f;
// Flights shorter than this lay no useful web (the spider stands against that wall).
constexpr float kShortFlight = 0.5f;
// Used when a danger or a hoop has no collider to measure.
constexpr float kDefaultRadius = 0.4f;
// The spider's own half width, added to a danger's radius.
constexpr float kSpiderRadius = 0.2f;
// Where the bot presses and drags on the canvas: clear of the HUD at the top and bottom.
constexpr platform::Rect kDragArea{60.0f, 320.0f, 960.0f, 1280.0f};

const char* const kPanelButtons[] = {"ContinueButton", "DeclineButton", "RetryButton", "PlayButton"};
// Pressed as well when chaos is on (the pause panel's resume, and the way to the menu).
const char* const kChaosPanelButtons[] = {"ResumeButton", "MenuButton"};

// Chaos: the longest look at a panel when the bot is in a hurry (real seconds).
constexpr float kHastyPanelSeconds = 0.1f;
// Stray presses land on the canvas or up to this far outside it (pixels).
constexpr float kStrayMargin = 120.0f;

struct Round {
  Vec2 center;
  float radius;
};

Round RoundOf(GameObject* obj) {
  if (auto* col = obj->GetComponentInChildren<Collider2D>()) {
    Aabb b = col->Bounds();
    if (b.Valid()) {
      Vec2 half = (b.max - b.min) * 0.5f;
      return {(b.min + b.max) * 0.5f, std::max(half.x, half.y)};
    }
  }
  return {obj->transform().position(), kDefaultRadius};
}

// An advert card covers the screen, also while its controls cannot be used yet (an
// interstitial's skip is greyed out at first; a scripted advert has none).
bool AdvertOnScreen(World& world) {
  for (platform::AdService* service : world.FindObjectsOfType<platform::AdService>())
    if (service->isShowing()) return true;
  return false;
}

Camera* FixedCamera(World& world) {
  for (GameObject* o : world.FindAllWithTag("Camera_Static"))
    if (auto* cam = o->GetComponent<Camera>()) return cam;
  return nullptr;
}

// The web's points in world units (empty when there is no web line).
std::vector<Vec2> WebPoints(World& world) {
  for (GameObject* o : world.FindAllWithTag("Web")) {
    auto* lr = o->GetComponent<LineRenderer>();
    if (!lr) continue;
    std::vector<Vec2> pts = lr->positions();
    if (!lr->useWorldSpace)
      for (Vec2& p : pts) p = o->transform().TransformPoint(p);
    return pts;
  }
  return {};
}

// Shift both ends of a drag by the same amount so that they lie in `area` (the drag is never
// longer than the area, so this always fits).
void FitDrag(Vec2& a, Vec2& b, const platform::Rect& area) {
  auto fit = [](float lo, float hi, float p, float q) {
    float mn = std::min(p, q), mx = std::max(p, q);
    if (mn < lo) return lo - mn;
    if (mx > hi) return hi - mx;
    return 0.0f;
  };
  Vec2 shift{fit(area.x, area.x + area.w, a.x, b.x), fit(area.y, area.y + area.h, a.y, b.y)};
  a += shift;
  b += shift;
}

}  // namespace

void AutoplayBot::BeginWaiting() {
  phase_ = Phase::Waiting;
  waitingInitialised_ = true;
  waitedFrames_ = 0;
  flyingShotFrames_ = Random::Value() < settings.flyingShotChance ? Random::Range(6, 30) : 0;
  stillFramesNeeded_ =
      Random::Range(settings.minStillFrames, std::max(settings.minStillFrames + 1, settings.maxStillFrames));
}

void AutoplayBot::ReleaseIfHeld(std::vector<PointerEvent>& out) {
  if (phase_ != Phase::Dragging) return;
  out.push_back({PointerEvent::Type::Up, lastShot_.releaseCanvas});
  phase_ = Phase::Cooldown;
  cooldownFrames_ = 4;
}

bool AutoplayBot::HandlePanels(World& world, std::vector<PointerEvent>& out) {
  const std::vector<std::string> names = world.ui().ControlNames();
  std::vector<std::string> present;
  if (AdvertOnScreen(world)) {
    // While an advert covers the screen, the panels under it wait: close it when it offers
    // that, else let it play out.
    if (std::find(names.begin(), names.end(), "CloseAdButton") != names.end()) present.push_back("CloseAdButton");
    if (present.empty()) {
      if (phase_ == Phase::Dragging && world.clock().frameCount > downFrame_) ReleaseIfHeld(out);
      return true;
    }
  } else {
    for (const std::string& name : names) {
      for (const char* wanted : kPanelButtons)
        if (name == wanted) present.push_back(name);
      if (settings.chaos)
        for (const char* wanted : kChaosPanelButtons)
          if (name == wanted) present.push_back(name);
    }
  }
  if (present.empty()) {
    panelSeconds_ = 0.0;
    panelWait_ = -1.0;
    return false;
  }
  // A panel stops play: let go of a drag first (never in the frame of its press).
  if (phase_ == Phase::Dragging) {
    if (world.clock().frameCount > downFrame_) ReleaseIfHeld(out);
    return true;
  }
  if (panelWait_ < 0.0) {
    panelWait_ = settings.chaos && Random::Value() < settings.hastyPanelChance
                     ? Random::Range(0.0f, kHastyPanelSeconds)
                     : Random::Range(settings.minPanelSeconds, settings.maxPanelSeconds);
  }
  // Time is often stopped under such a panel: count real time.
  panelSeconds_ += world.clock().unscaledDeltaTime;
  if (panelSeconds_ >= panelWait_) {
    world.ui().Press(PickPanelButton(present));
    panelSeconds_ = 0.0;
    panelWait_ = -1.0;
  }
  return true;
}

const std::string& AutoplayBot::PickPanelButton(const std::vector<std::string>& present) const {
  auto pickAny = [&]() -> const std::string& {
    return present[static_cast<size_t>(Random::Range(0, static_cast<int>(present.size())))];
  };
  if (!settings.chaos) return pickAny();
  auto find = [&](const char* name) { return std::find(present.begin(), present.end(), name); };
  auto menu = find("MenuButton");
  if (menu != present.end() && Random::Value() < settings.menuChance) return *menu;
  auto resume = find("ResumeButton");
  if (resume != present.end()) {
    if (Random::Value() < settings.resumeChance) return *resume;
    if (auto retry = find("RetryButton"); retry != present.end()) return *retry;
    return *resume;
  }
  // Elsewhere the menu is only the rare pick above.
  std::vector<const std::string*> rest;
  for (const std::string& name : present)
    if (name != "MenuButton") rest.push_back(&name);
  if (rest.empty()) return pickAny();
  return *rest[static_cast<size_t>(Random::Range(0, static_cast<int>(rest.size())))];
}

bool AutoplayBot::Chaos(World& world, std::vector<PointerEvent>& out) {
  if (backgroundFrames_ >= 0) {
    if (backgroundFrames_-- == 0) world.NotifyPause(false);
    return true;
  }
  if (holdFrames_ > 0) {
    if (--holdFrames_ == 0) {
      out.push_back({PointerEvent::Type::Up, holdAt_});
    } else if (Random::Value() < 0.5f) {
      holdAt_ += Vec2{Random::Range(-40.0f, 40.0f), Random::Range(-40.0f, 40.0f)};
      out.push_back({PointerEvent::Type::Move, holdAt_});
    }
    return true;
  }
  auto strayPoint = [] {
    return Vec2{Random::Range(-kStrayMargin, platform::Input::kCanvasWidth + kStrayMargin),
                Random::Range(-kStrayMargin, platform::Input::kCanvasHeight + kStrayMargin)};
  };
  RunTally& tally = RunTally::Get();
  const float roll = Random::Value();
  float edge = settings.backgroundChance;
  if (roll < edge) {
    // As the app does when it goes away: the pointer is let go first.
    if (phase_ == Phase::Dragging) {
      out.push_back({PointerEvent::Type::Up, lastShot_.releaseCanvas});
      phase_ = Phase::Cooldown;
      cooldownFrames_ = 4;
    }
    world.NotifyPause(true);
    backgroundFrames_ = Random::Range(0, settings.maxBackgroundFrames + 1);
    return true;
  }
  if (roll >= edge + settings.pauseChance + settings.strayPressChance + settings.strayReleaseChance) return false;
  // The rest only in the survival run, in play or on its panels: strays elsewhere could wander
  // into menus the bot does not know.
  const std::vector<std::string> names = world.ui().ControlNames();
  auto listed = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  const bool inPlay = world.FindWithTag("Spider") != nullptr;
  if (!inPlay && !listed("ContinueButton") && !listed("DeclineButton") && !listed("ResumeButton") &&
      !listed("RetryButton"))
    return false;
  if (roll < (edge += settings.pauseChance)) {
    if (!listed("PauseButton")) return false;
    world.ui().Press("PauseButton");
    return true;
  }
  if (roll < (edge += settings.strayPressChance)) {
    ++tally.strayPresses;
    const Vec2 at = strayPoint();
    out.push_back({PointerEvent::Type::Down, at});
    if (Random::Value() < settings.tapShare) {
      ++tally.taps;
      out.push_back({PointerEvent::Type::Up, at});
      return false;
    }
    ++tally.holds;
    holdAt_ = at;
    holdFrames_ = Random::Range(1, settings.maxHoldFrames + 1);
    return true;
  }
  if (roll < edge + settings.strayReleaseChance) {
    ++tally.strayReleases;
    out.push_back({PointerEvent::Type::Up, strayPoint()});
    return false;
  }
  return false;
}

void AutoplayBot::Poll(World& world, std::vector<PointerEvent>& out) {
  if (!waitingInitialised_) BeginWaiting();
  if (settings.chaos && Chaos(world, out)) return;
  if (HandlePanels(world, out)) return;

  GameObject* spider = world.FindWithTag("Spider");
  if (!spider) {
    if (phase_ == Phase::Dragging && world.clock().frameCount > downFrame_) ReleaseIfHeld(out);
    haveLastSpider_ = false;
    stillFrames_ = 0;
    return;
  }
  const Vec2 pos = spider->transform().position();
  if (haveLastSpider_ && (pos - lastSpider_).SqrLength() < kStillEpsilon * kStillEpsilon)
    ++stillFrames_;
  else
    stillFrames_ = 0;
  lastSpider_ = pos;
  haveLastSpider_ = true;

  switch (phase_) {
    case Phase::Dragging: {
      ++dragFrame_;
      if (dragFrame_ <= dragMoveFrames_) {
        float t = static_cast<float>(dragFrame_) / static_cast<float>(dragMoveFrames_ + 1);
        out.push_back({PointerEvent::Type::Move, Vec2::Lerp(lastShot_.pressCanvas, lastShot_.releaseCanvas, t)});
      } else {
        out.push_back({PointerEvent::Type::Up, lastShot_.releaseCanvas});
        phase_ = Phase::Cooldown;
        // Give the flight time to start before watching for the landing again.
        cooldownFrames_ = Random::Range(4, 9);
        stillFrames_ = 0;
      }
      return;
    }
    case Phase::Cooldown:
      if (--cooldownFrames_ <= 0) BeginWaiting();
      return;
    case Phase::Waiting: {
      ++waitedFrames_;
      bool ready = flyingShotFrames_ > 0 ? waitedFrames_ >= flyingShotFrames_ : stillFrames_ >= stillFramesNeeded_;
      if (!ready) return;
      Shot shot;
      if (!ChooseShot(world, pos, &shot)) {
        BeginWaiting();
        return;
      }
      lastShot_ = shot;
      ++shotCount_;
      ++RunTally::Get().shots;
      out.push_back({PointerEvent::Type::Down, shot.pressCanvas});
      downFrame_ = world.clock().frameCount;
      phase_ = Phase::Dragging;
      dragFrame_ = 0;
      dragMoveFrames_ = Random::Range(2, 7);
      return;
    }
  }
}

bool AutoplayBot::ChooseShot(World& world, Vec2 spider, Shot* out) {
  Camera* cam = FixedCamera(world);
  if (!cam || !platform::IsFinite(spider)) return false;

  const float dragPixels =
      Random::Range(settings.minDragPixels, std::max(settings.minDragPixels, settings.maxDragPixels));
  const Vec2 spiderCanvas = cam->WorldToScreenPoint(spider);
  const float worldPerPixel =
      (cam->ScreenToWorldPoint(spiderCanvas + Vec2{1, 0}) - cam->ScreenToWorldPoint(spiderCanvas)).Length();
  // A shot's end backs off from the wall by a hundredth of the drag vector.
  const float backOff = dragPixels * worldPerPixel / 100.0f;

  const std::vector<Vec2> web = WebPoints(world);
  std::vector<Round> enemies, hoops;
  for (GameObject* o : world.FindAllWithTag("Enemy")) enemies.push_back(RoundOf(o));
  for (GameObject* o : world.FindAllWithTag("Hoop")) hoops.push_back(RoundOf(o));

  const platform::LayerMask walls = platform::Layers::Mask("Walls");
  struct Candidate {
    Shot shot;
    bool safe = false;
    bool towardHoop = false;
    float hoopDistance = 0.0f;
  };
  std::vector<Candidate> candidates;

  auto evaluate = [&](Vec2 dir, bool towardHoop, float hoopDistance) {
    platform::RaycastHit2D hit = world.physics().Raycast(spider, dir, kRayLength, walls);
    if (!hit || hit.gameObject()->tag.find("Wall") == std::string::npos) return;
    Candidate c;
    c.towardHoop = towardHoop;
    c.hoopDistance = hoopDistance;
    Shot& s = c.shot;
    s.origin = spider;
    s.direction = dir;
    s.end = hit.point - dir * backOff;
    s.wallTag = hit.gameObject()->tag;
    const float flight = (s.end - spider).Length();
    float score = 0.6f * std::min(flight, 6.0f);
    bool safe = true;
    if (flight < kShortFlight) {
      score -= 40.0f;
      safe = false;
    }
    if (s.wallTag == "Wall_Enemy") {
      score -= 100.0f;
      safe = false;
    }
    for (const Round& e : enemies)
      if (platform::geometry::DistancePointSegment(e.center, spider, s.end) < e.radius + kSpiderRadius) {
        score -= 60.0f;
        safe = false;
      }
    // The first crossing with the web laid before (every segment but the one ending here).
    if (web.size() >= 3) {
      float bestT = 2.0f;
      size_t bestI = 0;
      for (size_t i = 0; i + 2 < web.size(); ++i) {
        auto x = platform::geometry::IntersectSegments(spider, s.end, web[i], web[i + 1]);
        if (x && x->t > 1e-3f && x->t < bestT) {
          bestT = x->t;
          bestI = i;
        }
      }
      if (bestT <= 1.0f) {
        s.crossesWeb = true;
        platform::geometry::Path loop{Vec2::Lerp(spider, s.end, bestT)};
        loop.insert(loop.end(), web.begin() + static_cast<std::ptrdiff_t>(bestI + 1), web.end());
        loop.push_back(spider);
        for (const Round& e : enemies)
          if (platform::geometry::PointInPath(e.center, loop)) ++s.enclosedEnemies;
        score += 25.0f + 15.0f * static_cast<float>(s.enclosedEnemies);
      }
    }
    for (const Round& h : hoops)
      if (platform::geometry::DistancePointSegment(h.center, spider, s.end) < h.radius) score += 10.0f;
    score += 2.0f * Random::Value();
    s.score = score;
    c.safe = safe;
    candidates.push_back(c);
  };

  const int n = std::max(4, settings.candidateCount);
  const float phase = Random::Range(0.0f, 2.0f * platform::kPi / static_cast<float>(n));
  for (int k = 0; k < n; ++k) {
    float a = phase + 2.0f * platform::kPi * static_cast<float>(k) / static_cast<float>(n);
    evaluate({std::cos(a), std::sin(a)}, false, 0.0f);
  }
  for (const Round& h : hoops) {
    Vec2 d = h.center - spider;
    if (d.SqrLength() > 1e-8f) evaluate(d.Normalized(), true, d.Length());
  }
  if (candidates.empty()) return false;

  std::vector<const Candidate*> safe, hoopward;
  for (const Candidate& c : candidates) {
    if (!c.safe) continue;
    safe.push_back(&c);
    if (c.towardHoop) hoopward.push_back(&c);
  }
  const Candidate* chosen = nullptr;
  const float roll = Random::Value();
  if (roll < settings.randomShotChance && !safe.empty()) {
    chosen = safe[static_cast<size_t>(Random::Range(0, static_cast<int>(safe.size())))];
  } else if (roll < settings.randomShotChance + settings.hoopShotChance && !hoopward.empty()) {
    chosen = *std::min_element(hoopward.begin(), hoopward.end(), [](const Candidate* a, const Candidate* b) {
      return a->hoopDistance < b->hoopDistance;
    });
  } else {
    for (const Candidate& c : candidates)
      if (!chosen || c.shot.score > chosen->shot.score) chosen = &c;
  }

  Shot shot = chosen->shot;
  // Drag back from the spider's point to shoot forward: release = press - aim on the canvas.
  Vec2 canvasDir = (cam->WorldToScreenPoint(spider + shot.direction) - spiderCanvas).Normalized();
  if (canvasDir.SqrLength() < 0.5f) return false;
  shot.pressCanvas = spiderCanvas;
  shot.releaseCanvas = spiderCanvas - canvasDir * dragPixels;
  FitDrag(shot.pressCanvas, shot.releaseCanvas, kDragArea);
  *out = shot;
  return true;
}

void RegisterAutoplay() {
  platform::App::SetAutoplayFactory([] {
    RunTally::Reset();
    auto bot = std::make_unique<AutoplayBot>();
    bot->settings.chaos = platform::AppSettings::Current().chaos;
    return bot;
  });
}

}  // namespace game
