#pragma once
// The menu's living background: every `timeToWait` seconds (scaled) a figure picked at random
// from `enemies` appears at a random one of `points`, turned a quarter turn clockwise, drifts
// 10 units to the right at a random slow pace (13 to 18 s, linear) and is removed when it
// arrives. It touches nothing else of the game.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

class AnimationBackground : public platform::Component {
 public:
  /// Seconds of scaled time between two appearances.
  float timeToWait = 0.0f;
  /// Start points (their world positions are used).
  std::vector<platform::Ref<platform::GameObject>> points;
  /// Names of the templates of the figures.
  std::vector<std::string> enemies;

  static constexpr float kDrift = 10.0f;       // world units to the right
  static constexpr float kMinSeconds = 13.0f;  // the drift's duration range
  static constexpr float kMaxSeconds = 18.0f;
  static constexpr float kTurn = -90.0f;  // degrees about the view axis

  /// Before the first frame: SpawnEnemies now, then every `timeToWait` seconds while it lives.
  void Start() override;

  /// A uniformly random template of `enemies` (empty when there are none).
  std::string RndEnemy() const;
  /// The world position of a uniformly random start point (the origin when there are none).
  platform::Vec2 RndPos() const;
  /// A uniformly random duration from 13 to 18 s, both included.
  float RndSpeed() const;
  /// One figure: created at RndPos (drawn first), then RndEnemy, turned -90 degrees, moved to
  /// x + 10 over RndSpeed seconds, linear, and removed on arrival.
  void SpawnEnemies();
};

}  // namespace game
