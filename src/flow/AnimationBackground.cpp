/*
 * Spawns drifting figures on a timer and fades them by position. SpawnEnemies creates a figure,
 * stores its shapes with their original alpha in figures_ and starts the tween that destroys it on
 * arrival. Update drops the records of figures that are gone and recolours the rest.
 */
#include "flow/AnimationBackground.h"

#include <algorithm>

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
  // Relies on the integer Range leaving out its upper bound, as size() would index past the end.
  return enemies[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(enemies.size())))];
}

platform::Vec2 AnimationBackground::RndPos() const {
  if (points.empty()) return {};
  const Ref<GameObject>& p = points[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(points.size())))];
  return p ? p->transform().position() : platform::Vec2{};
}

float AnimationBackground::RndSpeed() const { return platform::Random::Range(kMinSeconds, kMaxSeconds); }

float AnimationBackground::FadeAt(float x, float fromX, float toX) const {
  if (!(fadeDistance > 0.0f)) return 1.0f;
  // With fadeDistance 2 on a drift from 0 to 10, x = 1 gives 0.5, x = 5 gives 1 and x = 9.5 gives
  // 0.25.
  return std::clamp(std::min(x - fromX, toX - x) / fadeDistance, 0.0f, 1.0f);
}

void AnimationBackground::Update() {
  // Must come first, because the loop below uses each object without a check.
  std::erase_if(figures_, [](const Figure& f) { return !f.object || f.object->markedForRemoval(); });
  for (Figure& f : figures_) {
    const float fade = FadeAt(f.object->transform().position().x, f.fromX, f.toX);
    for (auto& [shape, alpha] : f.shapes)
      if (shape) shape->color.a = alpha * fade;
  }
}

void AnimationBackground::SpawnEnemies() {
  const platform::Vec2 p = RndPos();
  const std::string figure = RndEnemy();
  if (figure.empty()) return;
  GameObject* obj = world().Instantiate(figure, p, kTurn);
  if (!obj) return;
  Ref<GameObject> made = obj;
  Figure live{made, p.x, p.x + kDrift, {}};
  std::vector<platform::Transform*> all{&obj->transform()};
  // The list grows while it is walked, reaching every descendant; an index stays valid when
  // push_back moves the storage.
  for (size_t i = 0; i < all.size(); ++i)
    for (platform::Transform* child : all[i]->children()) all.push_back(child);
  for (platform::Transform* t : all)
    if (auto* shape = t->gameObject()->GetComponent<platform::ShapeRenderer>())
      live.shapes.emplace_back(shape, shape->color.a);
  figures_.push_back(std::move(live));
  // Applies the fade at once, so the figure does not show at full alpha before the next Update.
  Update();
  platform::Tweens::MoveX(&obj->transform(), p.x + kDrift, RndSpeed())
      ->SetEase(platform::Ease::Linear)
      .OnComplete([made] {
        if (made) GameObject::Destroy(made.get());
      });
}

}  // namespace game
