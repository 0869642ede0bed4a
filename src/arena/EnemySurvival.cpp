/*
 * Turns contact with a web area into one enemy death and passes it on to the score, sound, camera
 * and effects. Awake gathers the references, contacts then arrive in OnContactStay, and Kill does
 * the work that the power-up route enters directly. Each reference is tested before use, so a kill
 * still counts when the camera rig or the slicing part is absent.
 */
#include "arena/EnemySurvival.h"

#include "arena/EnemySlicing.h"
#include "arena/ShowControlsFirstTime.h"
#include "base/AudioManagerScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "state/GameManager.h"

namespace game {

using platform::GameObject;

void EnemySurvival::Awake() {
  GameObject* spider = GameObject::FindWithTag("Spider");
  if (!spider) return;
  player = spider;
  GameObject* rig = GameObject::FindWithTag("CM_Cameras");
  if (!rig) return;
  CMCameras = rig->GetComponent<platform::Animator>();
  enemySlicing = GetComponent<EnemySlicing>();
}

bool EnemySurvival::Dying() const { return gameObject()->markedForRemoval(); }

void EnemySurvival::OnContactStay(platform::Collider2D* other) {
  if (!other || Dying()) return;
  if (other->tag() != "Web") return;
  // The line and the area share the tag; only the area's collider kind tells them apart.
  if (!dynamic_cast<platform::PolygonCollider2D*>(other)) return;
  if (enemySlicing) enemySlicing->SliceEnemy();
  if (GameManager::instance && GameManager::instance->gameManagerData.isFirstTimePlaying) {
    // Cleared even when no tutorial object is found, so later kills skip this world-wide search.
    GameManager::instance->gameManagerData.isFirstTimePlaying = false;
    if (auto* tutorial = world().FindObjectOfType<ShowControlsFirstTime>()) tutorial->FirstEnemyKilled();
  }
  Kill();
}

void EnemySurvival::Kill() {
  if (Dying()) return;
  if (GameManager::instance) GameManager::instance->EnemySurvivalKilled();
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("EnemyDead", 0.9f, 1.1f);
  if (CMCameras) CMCameras->Play("CMCameras_Shake");
  if (enemySlicing) enemySlicing->SliceEnemy();
  if (!PSEnemyDie.empty()) world().Instantiate(PSEnemyDie, transform()->position(), 0.0f);
  // Removal marks the object, and Dying() tests that mark, so later contacts and Kill() calls
  // return early.
  GameObject::Destroy(gameObject());
}

void EnemySurvival::OnDestroy() {
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("EnemyDead", 0.9f, 1.1f);
}

}  // namespace game
