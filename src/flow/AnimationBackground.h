#pragma once
// The menu's living background: every `timeToWait` seconds (scaled) a figure picked at random
// from `enemies` appears at a random one of `points`, turned a quarter turn clockwise, drifts
// 10 units to the right at a random slow pace (13 to 18 s, linear) and is removed when it
// arrives. Over the first and the last `fadeDistance` units of its drift it fades in and out, so
// that where the world shows past the canvas (a landscape window's side bands) a figure neither
// pops up nor vanishes at once. It touches nothing else of the game.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

class AnimationBackground : public platform::Component {
 public:
  /// Seconds of scaled time between two appearances.
  float timeToWait = 0.0f;
  /// Start points (their world positions are used).
  std::vector<platform::Ref<platform::GameObject>> points;
  /// Names of the templates of the figures.
  std::vector<std::string> enemies;
  /// World units at each end of the drift over which a figure fades (0: no fade).
  float fadeDistance = 0.0f;

  static constexpr float kDrift = 10.0f;       // world units to the right
  static constexpr float kMinSeconds = 13.0f;  // the drift's duration range
  static constexpr float kMaxSeconds = 18.0f;
  static constexpr float kTurn = -90.0f;  // degrees about the view axis

  /// Before the first frame: SpawnEnemies now, then every `timeToWait` seconds while it lives.
  void Start() override;
  /// Every frame: each live figure's shapes at their made alpha times its fade at its place.
  void Update() override;

  /// A uniformly random template of `enemies` (empty when there are none).
  std::string RndEnemy() const;
  /// The world position of a uniformly random start point (the origin when there are none).
  platform::Vec2 RndPos() const;
  /// A uniformly random duration from 13 to 18 s, both included.
  float RndSpeed() const;
  /// One figure: created at RndPos (drawn first), then RndEnemy, turned -90 degrees, moved to
  /// x + 10 over RndSpeed seconds, linear, and removed on arrival.
  void SpawnEnemies();

  /// A figure's fade at `x` on a drift from `fromX` to `toX`: 0 at the ends, 1 once it is
  /// `fadeDistance` inside them.
  float FadeAt(float x, float fromX, float toX) const;

 private:
  struct Figure {
    platform::Ref<platform::GameObject> object;
    float fromX = 0.0f;
    float toX = 0.0f;
    std::vector<std::pair<platform::Ref<platform::ShapeRenderer>, float>> shapes;  // with their own alpha
  };
  std::vector<Figure> figures_;
};

}  // namespace game
