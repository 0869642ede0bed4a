#include "flow/AnimationBackground.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void AnimationBackground::Start() {
  SpawnEnemies();
  InvokeRepeating("SpawnEnemies", timeToWait, timeToWait, [this] { SpawnEnemies(); });
}

std::string AnimationBackground::RndEnemy() const {
  if (enemies.empty()) return {};
  return enemies[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(enemies.size())))];
}

platform::Vec2 AnimationBackground::RndPos() const {
  if (points.empty()) return {};
  const Ref<GameObject>& p = points[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(points.size())))];
  return p ? p->transform().position() : platform::Vec2{};
}

float AnimationBackground::RndSpeed() const { return platform::Random::Range(kMinSeconds, kMaxSeconds); }

void AnimationBackground::SpawnEnemies() {
  const platform::Vec2 p = RndPos();
  const std::string figure = RndEnemy();
  if (figure.empty()) return;
  GameObject* obj = world().Instantiate(figure, p, kTurn);
  if (!obj) return;
  Ref<GameObject> made = obj;
  platform::Tweens::MoveX(&obj->transform(), p.x + kDrift, RndSpeed())
      ->SetEase(platform::Ease::Linear)
      .OnComplete([made] {
        if (made) GameObject::Destroy(made.get());
      });
}

}  // namespace game
