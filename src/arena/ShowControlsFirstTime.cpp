/*
 * Stages a first-run lesson: Start places a motionless enemy, optionally marked, and makes the
 * spawner wait on it, and FirstEnemyKilled ends the lesson by clearing the flag and showing a
 * card.
 */
#include "arena/ShowControlsFirstTime.h"

#include "arena/EnemyFollowPlayer.h"
#include "arena/EnemySpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "state/GameManager.h"

namespace game {

void ShowControlsFirstTime::Start() {
  if (!GameManager::instance || !GameManager::instance->gameManagerData.isFirstTimePlaying) return;
  // Returning here leaves isFirstTimePlaying as it was, since no practice enemy was placed.
  if (enemyPrefab.empty() || !platform::World::HasTemplate(enemyPrefab)) return;
  platform::Vec2 at = firstSpawnPoint ? firstSpawnPoint->transform().position() : transform()->position();
  platform::GameObject* enemy =
      world().Instantiate(enemyPrefab, at, 0.0f, enemyParent ? &enemyParent->transform() : nullptr);
  if (!enemy) return;
  practiceEnemy = enemy;
  if (!practiceTag.empty()) enemy->tag = practiceTag;
  if (auto* follow = enemy->GetComponentInChildren<EnemyFollowPlayer>(true)) follow->speed = 0.0f;
  if (enemySpawner) enemySpawner->holdWhileAlive = enemy;
  if (!markerPrefab.empty() && platform::World::HasTemplate(markerPrefab))
    world().Instantiate(markerPrefab, at, 0.0f, &enemy->transform());
}

void ShowControlsFirstTime::FirstEnemyKilled() {
  // Cleared before the card is checked, so the lesson counts as done even when there is no card.
  if (GameManager::instance) GameManager::instance->gameManagerData.isFirstTimePlaying = false;
  if (!lessonCard) return;
  lessonCard->SetActive(true);
  // Dropping the reference makes later kills return at the check above, so the card is not
  // switched on again.
  lessonCard = {};
}

}  // namespace game
