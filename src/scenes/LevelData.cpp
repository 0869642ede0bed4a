/*
 * Reads levels through the content loader and then mends the values, so that points, lengths,
 * speeds and the enemy count end up inside fixed bounds. ParseLevel and Get both fill a Level
 * first and run Validate on it afterwards; Get also keeps the result for later calls. Validate
 * sends every mend through one Checker, which logs the fault and counts it, and that count is its
 * return value. The Names tables tie enum values to their spelling, and TagOf searches the wall
 * table by value.
 */
#include "scenes/LevelData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace game::level_data {

using platform::Vec2;

// The unnamed argument only selects the overload by its type; its value is ignored. The table is
// static, so the returned span stays valid after the call.
std::span<const content::EnumName<WallKind>> Names(WallKind) {
  static constexpr content::EnumName<WallKind> names[] = {
      {"Wall", WallKind::Wall},
      {"Wall_Reflect", WallKind::Wall_Reflect},
      {"Wall_Bounce", WallKind::Wall_Bounce},
      {"Wall_Enemy", WallKind::Wall_Enemy},
  };
  return names;
}

const char* TagOf(WallKind kind) {
  for (const auto& n : Names(kind))
    if (n.value == kind) return n.name;
  // Reached only by a value outside the table, such as an integer cast to WallKind.
  return "Wall";
}

std::span<const content::EnumName<EnemyKind>> Names(EnemyKind) {
  static constexpr content::EnumName<EnemyKind> names[] = {
      {"EnemyScript", EnemyKind::EnemyScript},
      {"Enemy_Chase", EnemyKind::Enemy_Chase},
      {"Enemy_Move", EnemyKind::Enemy_Move},
      {"Enemy_Static", EnemyKind::Enemy_Static},
  };
  return names;
}

namespace {

struct Checker {
  std::string file;
  int faults = 0;

  void Warn(const std::string& field, const std::string& message) {
    ++faults;
    content::Warn(file + ":" + field, message);
  }
  void Point(Vec2& p, const std::string& field) {
    // Tested before the clamp because std::clamp lets NaN through: its comparisons are false, so
    // the bad value would be stored again.
    if (!platform::IsFinite(p)) {
      Warn(field, "is not a finite point; using [0, 0]");
      p = {};
      return;
    }
    // Each axis is clamped on its own, so {3.5, 2} becomes {3, 2} and counts as one fault. A point
    // exactly on a border line passes.
    Vec2 c{std::clamp(p.x, -kHalfWidth, kHalfWidth), std::clamp(p.y, -kHalfHeight, kHalfHeight)};
    if (c.x != p.x || c.y != p.y) {
      Warn(field, "lies off the playfield (x within +-3, y within +-5.4); pulled onto it");
      p = c;
    }
  }
  void Range(float& v, float lo, float hi, const std::string& field) {
    if (!std::isfinite(v) || v < lo || v > hi) {
      // Infinity goes to the low bound, not the nearer one: with 0.2 to 4, a length of 5 becomes 4
      // but an infinite one becomes 0.2.
      float c = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
      char buf[96];
      std::snprintf(buf, sizeof buf, "must be within %g and %g; using %g", lo, hi, c);
      Warn(field, buf);
      v = c;
    }
  }
};

std::string At(const char* list, size_t i, const char* key) {
  return std::string(list) + "[" + std::to_string(i) + "]." + key;
}

}  // namespace

int Validate(Level& level, const std::string& file) {
  Checker c{file};
  c.Point(level.start, "start");
  std::vector<Wall> kept;
  for (size_t i = 0; i < level.walls.size(); ++i) {
    // Works on a copy, and i stays the index in the unfiltered list, so warnings name the right
    // wall even after earlier ones were dropped.
    Wall w = level.walls[i];
    c.Point(w.from, At("walls", i, "from"));
    c.Point(w.to, At("walls", i, "to"));
    // Measured after both ends were pulled in: a wall from {3.5, 0} to {4, 0} shrinks to {3, 0}
    // twice, has length 0 and is dropped, for three faults in all.
    if (Vec2::Distance(w.from, w.to) < 0.05f) {
      c.Warn(At("walls", i, "to"), "is less than 0.05 from its start; the wall is dropped");
      continue;
    }
    kept.push_back(w);
  }
  level.walls = std::move(kept);
  for (size_t i = 0; i < level.blades.size(); ++i) c.Point(level.blades[i].at, At("blades", i, "at"));
  for (size_t i = 0; i < level.spinners.size(); ++i) {
    Spinner& s = level.spinners[i];
    c.Point(s.at, At("spinners", i, "at"));
    c.Range(s.length, 0.2f, 4.0f, At("spinners", i, "length"));
    c.Range(s.speed, 0.0f, 720.0f, At("spinners", i, "speed"));
  }
  for (size_t i = 0; i < level.turners.size(); ++i) {
    c.Point(level.turners[i].at, At("turners", i, "at"));
    c.Range(level.turners[i].length, 0.2f, 3.0f, At("turners", i, "length"));
  }
  // Cut before the loop, so the dropped enemies are not checked. The cut is one fault however many
  // go.
  if (level.enemies.size() > 64) {
    c.Warn("enemies", "holds more than 64 enemies; the rest are dropped");
    level.enemies.resize(64);
  }
  for (size_t i = 0; i < level.enemies.size(); ++i) {
    Enemy& e = level.enemies[i];
    c.Point(e.at, At("enemies", i, "at"));
    c.Range(e.detector, 0.0f, 6.0f, At("enemies", i, "detector"));
    c.Range(e.speed, 0.0f, 10.0f, At("enemies", i, "speed"));
    c.Range(e.speedToChase, 0.0f, 10.0f, At("enemies", i, "speedToChase"));
    c.Range(e.durationRotation, 0.1f, 60.0f, At("enemies", i, "durationRotation"));
  }
  // Counts as a fault although nothing is changed.
  if (level.enemies.empty()) c.Warn("enemies", "is empty: the level can only end by the spider's death");
  return c.faults;
}

Level ParseLevel(std::string_view text, std::string_view file) {
  Level level;
  content::Parse(text, file, level);
  Validate(level, std::string(file));
  return level;
}

std::string FileName(int index) {
  char buf[32];
  // Pads to two digits: index 7 gives "levels/07.json".
  std::snprintf(buf, sizeof buf, "levels/%02d.json", index);
  return buf;
}

const Level& Get(int index) {
  static std::array<std::unique_ptr<Level>, kLevelCount> cache;
  static const Level empty;
  // A bad index yields a shared default Level instead of touching the cache.
  if (index < 0 || index >= kLevelCount) return empty;
  // A filled slot is not replaced, so references returned earlier stay valid.
  auto& slot = cache[static_cast<size_t>(index)];
  if (!slot) {
    std::string file = FileName(index);
    slot = std::make_unique<Level>(content::Load<Level>(file));
    Validate(*slot, file);
  }
  return *slot;
}

}  // namespace game::level_data
