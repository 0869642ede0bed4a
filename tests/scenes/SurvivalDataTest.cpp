// The data files the game ships: each one loads without a warning, and the rules that the game
// relies on hold (tiers ascending, every named template registered, sizes and ranges sane).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/AchievementsData.h"
#include "scenes/Arena.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/EyesData.h"
#include "scenes/LevelSceneData.h"
#include "scenes/LooksData.h"
#include "scenes/MenuData.h"
#include "scenes/Palette.h"
#include "scenes/SoundData.h"
#include "scenes/SurvivalData.h"
#include "scenes/UiLayout.h"

using platform::Log;
namespace content = game::content;
namespace data = game::survival_data;

namespace {

// Reads a shipped file again (the game's copy is read once) and returns its warnings.
template <class T>
std::vector<std::string> WarningsOf(const char* path) {
  // Clearing first drops what earlier loads logged, and clearing again at the end keeps this
  // file's warnings out of the next call.
  Log::ClearWarnings();
  content::Load<T>(path, data::PaletteContext());
  auto w = Log::Warnings();
  Log::ClearWarnings();
  return w;
}

TEST(ShippedContent, EveryFileIsEmbeddedAndLoadsWithoutAWarning) {
  // Each entry is a path and a pointer to WarningsOf for that file's type. All these instances
  // share one signature, which lets files of different types sit in a single list.
  const std::vector<std::pair<const char*, std::vector<std::string> (*)(const char*)>> files = {
      {"survival/enemies.json", WarningsOf<data::Enemies>},
      {"survival/waves.json", WarningsOf<data::Waves>},
      {"survival/modes.json", WarningsOf<data::Modes>},
      {"survival/spider.json", WarningsOf<data::Spider>},
      {"survival/lasers.json", WarningsOf<data::Lasers>},
      {"survival/powerups.json", WarningsOf<data::PowerUps>},
      {"survival/hoops.json", WarningsOf<data::Hoops>},
      {"survival/effects.json", WarningsOf<data::Effects>},
      {"sounds.json", WarningsOf<game::sound_data::Sounds>},
      {"levels/scene.json", WarningsOf<game::level_scene_data::LevelScene>},
      {"ui.json", WarningsOf<game::ui_layout::Ui>},
      {"menu.json", WarningsOf<game::menu_data::Menu>},
      {"eyes.json", WarningsOf<game::eyes_data::Eyes>},
      {"survival/looks.json", WarningsOf<game::looks_data::Looks>},
      {"palette.json", WarningsOf<game::palette::File>},
      {"meta/achievements.json", WarningsOf<game::achievements_data::File>},
  };
  std::vector<std::string> read;
  for (const auto& [path, warnings] : files) {
    SCOPED_TRACE(path);
    // Checked apart from the warnings, so that a missing file is told from a faulty one.
    EXPECT_TRUE(content::FileText(path));
    EXPECT_EQ(warnings(path), std::vector<std::string>{});
    read.emplace_back(path);
  }
  // A shipped file that nothing here reads is a file the game probably does not read either.
  for (const std::string& path : content::FilePaths()) {
    // Everything under survival/ is covered by its prefix, so a new file there fails until it gets
    // an entry in the list above. Files elsewhere count only if named here; those under shop/ are
    // passed over.
    if (path.rfind("survival/", 0) == 0 || path == "ui.json" || path == "menu.json" || path == "eyes.json" ||
        path == "palette.json" || path == "sounds.json" || path == "meta/achievements.json" ||
        path == "levels/scene.json") {
      EXPECT_NE(std::find(read.begin(), read.end(), path), read.end()) << path << " is not checked here";
    }
  }
}

TEST(ShippedContent, ThePaletteHoldsEveryColourTheCodeNames) {
  const char* names[] = {"night",       "arenaFloor",     "gridDot",          "silk",           "spark",
                         "wallPlain",   "wallReflect",    "wallBounce",       "wallPowerUp",    "danger",
                         "enemy",       "hoop",           "comboTarget",      "diamond",        "ruby",
                         "eye",         "text",           "textDim",          "panel",          "button",
                         "buttonDark",  "slowMotionTint", "slowMotionSignal", "advertBackdrop", "advertCard",
                         "advertTrack", "advertDim"};
  // Colours are looked up by text, so a name misspelt in the file shows up here by that name.
  for (const char* name : names) EXPECT_TRUE(game::palette::Colors().count(name)) << name;
  // These two are fixed by value, so recolouring either of them means changing this test as well.
  EXPECT_EQ(game::palette::kNight, platform::Color::Hex(0x0B1020));
  EXPECT_EQ(game::palette::kPanel, platform::Color::Hex(0x161F3B, 0.94f));
}

TEST(ShippedContent, LasersWarnBeforeTheyHurtAndThePickUpComesAndGoes) {
  const data::Lasers& l = data::LasersData();
  EXPECT_GT(l.from, 0);
  EXPECT_GT(l.warningTime, 0.0f);
  // Ranges are stored as a pair with the low end in x and the high end in y; the checks on other
  // ranges in this file read them the same way.
  EXPECT_LE(l.onTime.x, l.onTime.y);
  // The longest possible cycle is the warning plus the top of the on-time range. With a warning of
  // 1 and an on time of 2 to 3, the interval has to be above 4.
  EXPECT_LT(l.warningTime + l.onTime.y, l.interval) << "a cycle ends before the next begins";
  EXPECT_LT(l.warningWidth, l.beamWidth);
  // The walls are centred on the half size, so the playable space ends half a thickness further
  // in.
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness * 0.5f;
  // The anchors spread to either side of the middle and must stay short of the adjoining walls'
  // faces.
  EXPECT_LT(l.anchorSpread, face);
  const data::PowerUps& p = data::PowerUpsData();
  EXPECT_GT(p.shieldSeconds, 0.0f);
  // Only the low end needs to be above zero, as the next check puts the high end at or above it.
  EXPECT_GT(p.checkPause.x, 0.0f);
  EXPECT_LE(p.checkPause.x, p.checkPause.y);
  EXPECT_GT(p.wallLead, 0.0f);
  // The lead has to stay within the thickness of one wall.
  EXPECT_LT(p.wallLead, game::arena_layout::kWallThickness);
}

TEST(ShippedContent, HoopsStandApartInsideTheArenaAndSomePayDiamonds) {
  const data::Hoops& h = data::HoopsData();
  ASSERT_FALSE(h.places.empty());
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness * 0.5f;
  bool anyDiamonds = false;
  for (size_t i = 0; i < h.places.size(); ++i) {
    const platform::Vec2 p = h.places[i].at;
    // The arena is square, so the larger coordinate decides: a hoop at (3, -4) needs 4 plus its
    // trigger radius to be below the face.
    EXPECT_LT(std::max(std::abs(p.x), std::abs(p.y)) + h.triggerRadius, face) << "hoop " << i;
    // Comparing with the earlier hoops covers each pair once. Centres more than two radii apart
    // mean that no point lies in two triggers, so one spot cannot collect two hoops.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(platform::Vec2::Distance(p, h.places[j].at), 2 * h.triggerRadius) << "hoops " << j << " and " << i;
    anyDiamonds = anyDiamonds || h.places[i].diamonds;
  }
  EXPECT_TRUE(anyDiamonds);
  // A trigger smaller than the drawn ring would let the spider cross the ring's edge without
  // collecting.
  EXPECT_GE(h.triggerRadius, h.ringRadius) << "a flight through the ring collects it";
  EXPECT_GT(h.popupSeconds, 0.0f);
}

TEST(ShippedContent, WavesClimbThroughRegisteredTemplatesInsideTheArena) {
  // Registration comes first because HasTemplate below answers from what has been registered.
  game::enemy_templates::RegisterEnemyTemplates();
  const data::Waves& w = data::WavesData();
  ASSERT_FALSE(w.tiers.empty());
  // A first tier above 0 would leave the opening scores without any enemies to choose from.
  EXPECT_EQ(w.tiers.front().score, 0) << "the run starts with no tier";
  for (size_t i = 0; i < w.tiers.size(); ++i) {
    SCOPED_TRACE("tier " + std::to_string(i));
    // Scores must rise strictly: 0, 10, 10 fails, because two tiers would begin at the same score.
    // The first tier has nothing before it to compare with.
    if (i > 0) {
      EXPECT_GT(w.tiers[i].score, w.tiers[i - 1].score);
    }
    EXPECT_FALSE(w.tiers[i].enemies.empty());
    // The names are plain text in the data file, so a typing error would otherwise surface only
    // when that tier is reached.
    for (const std::string& name : w.tiers[i].enemies) EXPECT_TRUE(platform::World::HasTemplate(name)) << name;
  }
  EXPECT_GT(w.interval, 0.0f);
  // A first wave of less than one would hold no whole enemy, and the cap must not lie below the
  // size that waves start from.
  EXPECT_GE(w.firstSize, 1.0f);
  EXPECT_GE(w.maxSize, w.firstSize);
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness * 0.5f;
  // Zero would put every spawn on a single point, and reaching the face would put enemies into the
  // wall.
  EXPECT_GT(data::SpawnHalfExtent(), 0.0f);
  EXPECT_LT(data::SpawnHalfExtent(), face);
}

TEST(ShippedContent, EnemiesHaveABodyASpeedAndAPositiveShape) {
  const data::Enemies& e = data::EnemiesData();
  for (const data::Spiky* s : {&e.follower, &e.dasher}) {
    EXPECT_GT(s->radius, 0.0f);
    // Three is the fewest spikes that can go round a body and still enclose an area.
    EXPECT_GT(s->spikes, 2);
    EXPECT_GT(s->collider, 0.0f);
    EXPECT_GT(s->chase.speed, 0.0f);
  }
  // Pieces are checked like the whole slicer, since they too need beads to be drawn, a collider
  // and a speed.
  for (const data::Beads* b : {&e.slicer, &e.slicerPiece}) {
    EXPECT_FALSE(b->beads.empty());
    EXPECT_GT(b->collider, 0.0f);
    EXPECT_GT(b->chase.speed, 0.0f);
  }
  EXPECT_GT(e.slicer.pieces, 0);
  for (const data::Fire* f : {&e.shooter.fire, &e.turret.fire}) {
    // A low end of zero would allow shots with no pause between them.
    EXPECT_GT(f->interval.x, 0.0f);
    EXPECT_LE(f->interval.x, f->interval.y);
    EXPECT_GT(f->bulletSpeed, 0.0f);
    EXPECT_GT(f->muzzle, 0.0f);
  }
  EXPECT_GT(e.bullet.radius, 0.0f);
  EXPECT_GT(e.bullet.lifetime, 0.0f);
  EXPECT_GT(e.deathPop.burst, 0);
}

TEST(ShippedContent, SpecialModesJoinInScoreOrderAndComeAndGo) {
  const data::Modes& m = data::ModesData();
  EXPECT_GT(m.dark.from, 0);
  // The comparisons are strict, so no two modes can join at the same score, and the order is dark,
  // bounce, fire.
  EXPECT_LT(m.dark.from, m.bounce.from);
  EXPECT_LT(m.bounce.from, m.fire.from);
  for (const data::SpecialMode* s : {&m.dark, &m.bounce, &m.fire}) EXPECT_FALSE(s->banner.empty());
  EXPECT_GT(m.spawnInterval, 0.0f);
  EXPECT_GT(m.activeInterval, 0.0f);
  // Both ends are excluded: 0 would darken nothing and 1 would be the full effect.
  EXPECT_GT(m.darkIntensity, 0.0f);
  EXPECT_LT(m.darkIntensity, 1.0f);
  // The sum is tested, so a banner may do without a fade as long as it is on screen for some time.
  EXPECT_GT(m.banner.fadeIn + m.banner.hold + m.banner.fadeOut, 0.0f);
  // The low value plus the depth is the brightest the flicker gets, and that may be full but not
  // more. The slack is for rounding: 0.6 and 0.4 must pass even if their float sum lands a hair
  // above 1.
  EXPECT_LE(m.fireSet.flickerLow + m.fireSet.flickerDepth, 1.0f + 1e-6f);
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness * 0.5f;
  EXPECT_LT(m.fireSet.turretSpot, face);
  for (const data::Blade& b : m.blades) EXPECT_LT(std::abs(b.x), face) << b.name;
}

TEST(ShippedContent, TheSpiderFliesQuicklyAndTheWebTipArrivesFirst) {
  const data::Spider& s = data::SpiderData();
  EXPECT_GT(s.flightTime, 0.0f);
  // Zero flight times are ruled out along with negative ones, so a flight takes some time to cross
  // the arena.
  EXPECT_GT(s.bounceFlightTime, 0.0f);
  EXPECT_LE(s.bounceFlightTime, s.flightTime) << "a bounce reads as a rebound";
  EXPECT_GT(s.webTipTime, 0.0f);
  EXPECT_LE(s.webTipTime, s.flightTime) << "the web's tip reaches the wall as the spider lands";
  // With the check above this gives a chain: the fast tip is no slower than the normal one, which
  // is no slower than the flight.
  EXPECT_LE(s.webTipFastTime, s.webTipTime);
  // The factor lies strictly between stopped and normal speed: 0 would freeze the game and 1 would
  // not slow it.
  EXPECT_GT(s.slowMotion, 0.0f);
  EXPECT_LT(s.slowMotion, 1.0f);
  EXPECT_GT(s.resumeSlowMotion, 0.0f) << "a resumed run gets a breath of slow motion";
  EXPECT_LE(s.resumeSlowMotion, 2.0f) << "and it wears off soon";
  // The drawn size is the product, so a zero in either factor would make the body vanish.
  EXPECT_GT(s.scale * s.bodyRadius, 0.0f);
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness * 0.5f;
  // Each axis is held to the face separately, as the walls form a square.
  EXPECT_LT(std::abs(s.entry.x), face);
  EXPECT_LT(std::abs(s.entry.y), face);
  // Three points are the fewest that make a filled arrow.
  EXPECT_GE(s.guide.arrow.size(), 3u);
  EXPECT_GT(s.shield.inner.radius, 0.0f);
  EXPECT_GT(s.shield.outer.radius, s.shield.inner.radius);
}

}  // namespace

// Collects the particle settings from six data files in one table, so that the same rules hold for
// all of them. A new effect is covered once it has a row here.
TEST(ShippedContent, EveryParticleEffectEmitsAndAOneShotEnds) {
  const data::Effects& fx = data::EffectsData();
  const std::vector<std::pair<const char*, const data::Particles*>> effects = {
      {"enemies deathPop", &data::EnemiesData().deathPop},
      {"enemies deathSparks", &data::EnemiesData().deathSparks},
      {"hoops burst", &data::HoopsData().burst},
      {"powerups dissolve", &data::PowerUpsData().dissolve},
      {"spider webTip.trail", &data::SpiderData().webTip.trail},
      {"spider aura", &data::SpiderData().aura},
      {"modes fireSet.embers", &data::ModesData().fireSet.embers},
      {"effects webShoot", &fx.webShoot},
      {"effects playerDead", &fx.playerDead},
      {"effects playerDeadSparks", &fx.playerDeadSparks},
      {"effects signalPress", &fx.signalPress},
  };
  for (const auto& [name, p] : effects) {
    SCOPED_TRACE(name);
    // Either source of particles is enough: a burst at the start or a steady rate.
    EXPECT_TRUE(p->burst > 0 || p->rate > 0.0f) << "it shows nothing";
    // An effect that removes its object must stop, or the object stays for the rest of the run.
    if (p->destroyWhenDone) {
      EXPECT_FALSE(p->loop);
    }
    // Particles need some life even at the low end of the range; the speed and size ranges only
    // have to be in order.
    EXPECT_GT(p->lifetime.x, 0.0f);
    EXPECT_LE(p->lifetime.x, p->lifetime.y);
    EXPECT_LE(p->speed.x, p->speed.y);
    EXPECT_LE(p->size.x, p->size.y);
  }
}

TEST(ShippedContent, EveryAnimatedStateTheCodeNamesHasAClipThatHoldsItsKeys) {
  const data::PowerUps& p = data::PowerUpsData();
  // Keys hold the time in x and the value in y. They must exist, start at exactly 0, run in order
  // and end by the clip's length. With a length of 1, times 0, 0.5, 0.5, 1 pass, as equal times
  // count as sorted, while 0.1, 1 and 0, 1.2 fail.
  auto within = [](const std::vector<platform::Vec2>& keys, float length) {
    return !keys.empty() && keys.front().x == 0.0f && keys.back().x <= length + 1e-6f &&
           std::is_sorted(keys.begin(), keys.end(), [](platform::Vec2 a, platform::Vec2 b) { return a.x < b.x; });
  };
  for (const char* state : {"Hidden", "SlicePowerUpHoopFadeIn", "Shown", "SlicePowerUpHoopFadeOut"}) {
    SCOPED_TRACE(state);
    // Asserted rather than expected, because at() on the next line throws for a name that is not
    // there.
    ASSERT_TRUE(p.pickUp.clips.count(state)) << "the pick-up would stand still in this state";
    const game::clip_data::Clip& clip = p.pickUp.clips.at(state);
    EXPECT_GT(clip.length, 0.0f);
    for (const auto& t : clip.tracks) EXPECT_TRUE(within(t.keys, clip.length)) << t.path;
  }
  // Four names were found above, so a size of four means that there is no further clip, such as
  // one left behind by a renamed state.
  EXPECT_EQ(p.pickUp.clips.size(), 4u) << "a clip of a state the pick-up does not have";
  const auto& overlay = data::SpiderData().slowMotionOverlay.clips;
  for (const char* state : {"Hidden", "FadeIn", "Shown", "FadeOut"}) {
    SCOPED_TRACE(std::string("slow-motion overlay ") + state);
    ASSERT_TRUE(overlay.count(state));
    for (const auto& t : overlay.at(state).tracks) EXPECT_TRUE(within(t.keys, overlay.at(state).length));
  }
  EXPECT_EQ(overlay.size(), 4u);
  const game::clip_data::Clip& shake = data::SpiderData().shake;
  for (const auto& t : shake.tracks) {
    EXPECT_TRUE(within(t.keys, shake.length));
    // The last value stays in force when the clip is over, so anything but 0 would leave the
    // cameras shifted.
    EXPECT_EQ(t.keys.back().y, 0.0f) << "the cameras come back to rest";
  }
  for (const char* state : {"Hidden", "FadeIn", "Shown", "FadeOut"}) {
    SCOPED_TRACE(state);
    ASSERT_TRUE(p.walls.states.count(state));
    const data::WallState& w = p.walls.states.at(state);
    EXPECT_TRUE(within(w.alpha, w.length));
    // The active keys are optional, so an empty list passes, whereas the alpha keys are required
    // for every state.
    if (!w.active.empty()) {
      EXPECT_TRUE(within(w.active, w.length));
    }
  }
  EXPECT_EQ(p.walls.states.size(), 4u);
  EXPECT_GT(p.walls.slashStep, 0.0f) << "the slashes' loop would not end";
  // Each pair joins a map of clips to the states it must hold, so both level scene animations go
  // through the same loop. The maps are held by pointer and are not copied.
  const auto& level = game::level_scene_data::LevelSceneData();
  for (const auto& [clips, states] :
       {std::pair{&level.transition, std::vector<const char*>{"Hidden", "TransitionEffect", "TransitionEffectStay"}},
        std::pair{&level.selector,
                  std::vector<const char*>{"Shown", "LevelSelectorCanvas_JumpIn", "LevelSelectorCanvas_JumpOut"}}}) {
    for (const char* state : states) {
      SCOPED_TRACE(std::string("level scene ") + state);
      ASSERT_TRUE(clips->count(state));
      for (const auto& t : clips->at(state).tracks) EXPECT_TRUE(within(t.keys, clips->at(state).length));
    }
    // All listed states were found, so equal sizes rule out a clip that no state uses.
    EXPECT_EQ(clips->size(), states.size());
  }
  const game::clip_data::Clip& pop = data::HoopsData().counterPop;
  // Asserted first because the lines below index track 0.
  ASSERT_FALSE(pop.tracks.empty());
  EXPECT_TRUE(within(pop.tracks[0].keys, pop.length));
  EXPECT_EQ(pop.tracks[0].keys.back().y, 1.0f) << "the score label ends at its own size";
}

TEST(ShippedContent, TheMovingWallsTurnInsideTheArenaAndTheDrawingsHaveTheirShapes) {
  const data::MovingWalls& m = data::ModesData().movingWalls;
  const float face = game::arena_layout::kHalfSize - game::arena_layout::kWallThickness * 0.5f;
  EXPECT_GT(m.spinnerSpeed, 0.0f);
  // The bar's centre is the same distance from the middle on both axes, and turning moves its tips
  // at most half its length along either one. With a centre at 2 and a length of 3 the farthest
  // reach is 3.5, which must be below the face.
  for (float length : {m.spinnerLength, m.turnerLength}) {
    EXPECT_GT(length, 0.0f);
    // A bar turning round its spot on the diagonal never reaches a wall.
    EXPECT_LT(m.diagonal + length / 2, face);
  }
  EXPECT_GE(game::looks_data::LooksData().laserEnd.housingShape.size(), 3u) << "a polygon";
}
