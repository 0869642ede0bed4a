#pragma once
// The hand-made levels as data (assets/levels/NN.json, NN the level index from 00): the walls of
// every kind, the moving pieces, the enemies and the spider's start, on the level playfield
// (x within +-3, y within +-5.4 around the level's origin). Read through the content loader:
// a key of the wrong type or unknown logs `levels/NN.json:key` and keeps the default; then
// Validate checks what the types cannot (points on the playfield, lengths, counts) and names
// the file and the field of every fault it mends.
#include <string>
#include <string_view>
#include <vector>

#include "base/content/Content.h"
#include "platform/core/Math.h"

namespace game::level_data {

/// Half the playfield (level units): the border walls stand on these lines.
inline constexpr float kHalfWidth = 3.0f;
inline constexpr float kHalfHeight = 5.4f;
/// How many levels the game ships.
inline constexpr int kLevelCount = 20;

/// The wall tags a level may use for its plain pieces.
enum class WallKind { Wall, Wall_Reflect, Wall_Bounce, Wall_Enemy };
std::span<const content::EnumName<WallKind>> Names(WallKind);
const char* TagOf(WallKind kind);

/// The enemy classes a level may place.
enum class EnemyKind { EnemyScript, Enemy_Chase, Enemy_Move, Enemy_Static };
std::span<const content::EnumName<EnemyKind>> Names(EnemyKind);

struct Wall {
  WallKind kind = WallKind::Wall;
  platform::Vec2 from;
  platform::Vec2 to;
};
template <class V>
void Fields(Wall& w, V& v) {
  v("kind", w.kind);
  v("from", w.from);
  v("to", w.to);
}

/// The four sides of the playfield.
struct Border {
  WallKind left = WallKind::Wall;
  WallKind right = WallKind::Wall;
  WallKind top = WallKind::Wall;
  WallKind bottom = WallKind::Wall;
};
template <class V>
void Fields(Border& b, V& v) {
  v("left", b.left);
  v("right", b.right);
  v("top", b.top);
  v("bottom", b.bottom);
}

/// A saw blade sliding a little along x (or y when `vertical`), toward + when `positive`.
struct Blade {
  platform::Vec2 at;
  bool vertical = false;
  bool positive = false;
};
template <class V>
void Fields(Blade& b, V& v) {
  v("at", b.at);
  v("vertical", b.vertical);
  v("positive", b.positive);
}

/// A deadly bar spinning about its centre (degrees per second).
struct Spinner {
  platform::Vec2 at;
  float length = 0.9f;
  float speed = 60.0f;
  bool clockwise = true;
};
template <class V>
void Fields(Spinner& s, V& v) {
  v("at", s.at);
  v("length", s.length);
  v("speed", s.speed);
  v("clockwise", s.clockwise);
}

/// A bouncing pad that keeps turning toward the spider.
struct Turner {
  platform::Vec2 at;
  float length = 0.7f;
};
template <class V>
void Fields(Turner& t, V& v) {
  v("at", t.at);
  v("length", t.length);
}

struct Enemy {
  EnemyKind kind = EnemyKind::EnemyScript;
  platform::Vec2 at;
  /// Stands still until a chase starts (EnemyScript, Enemy_Chase).
  bool isStatic = false;
  /// Radius of the detector zone that starts the chase (level units); 0 = none.
  float detector = 0.0f;
  /// Walking speed before a chase, level units per second.
  float speed = 0.6f;
  /// Walking speed once chasing.
  float speedToChase = 1.2f;
  /// Enemy_Static: seconds per full turn.
  float durationRotation = 3.0f;
};
template <class V>
void Fields(Enemy& e, V& v) {
  v("kind", e.kind);
  v("at", e.at);
  v("isStatic", e.isStatic);
  v("detector", e.detector);
  v("speed", e.speed);
  v("speedToChase", e.speedToChase);
  v("durationRotation", e.durationRotation);
}

struct Level {
  /// Shown on the selector panel.
  std::string name;
  /// What the level teaches, one line (shown under the name).
  std::string hint;
  /// The spider's start ("PlayerStartPoint").
  platform::Vec2 start;
  Border border;
  std::vector<Wall> walls;
  std::vector<Blade> blades;
  std::vector<Spinner> spinners;
  std::vector<Turner> turners;
  std::vector<Enemy> enemies;
};
template <class V>
void Fields(Level& l, V& v) {
  v("name", l.name);
  v("hint", l.hint);
  v("start", l.start);
  v("border", l.border);
  v("walls", l.walls);
  v("blades", l.blades);
  v("spinners", l.spinners);
  v("turners", l.turners);
  v("enemies", l.enemies);
}

/// Mends what the types cannot catch, with a warning "Content: FILE:FIELD ..." for each fault:
/// points off the playfield are pulled onto it, walls shorter than 0.05 are dropped, lengths and
/// speeds outside their ranges are clamped, a start inside a wall's reach keeps its place but
/// warns. Returns the number of faults.
int Validate(Level& level, const std::string& file);
/// Read a level from text (tests, the fuzz target): Parse, then Validate.
Level ParseLevel(std::string_view text, std::string_view file);
/// "levels/NN.json".
std::string FileName(int index);
/// Shipped level `index`, read once and kept.
const Level& Get(int index);

}  // namespace game::level_data
