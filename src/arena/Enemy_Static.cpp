/*
 * Spins a level enemy with an endless tween and switches it off once a web area touches it. Awake
 * and Start set up the camera reference and the rotation; a contact then leads to Kill. The object
 * is deactivated, not destroyed, so dead_ records the death and is never cleared here.
 */
#include "arena/Enemy_Static.h"

#include "base/AudioManagerScript.h"
#include "base/RunEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::GameObject;

void Enemy_Static::Awake() {
  if (GameObject* rig = GameObject::FindWithTag("CM_Cameras")) CMCameras = rig->GetComponent<platform::Animator>();
}

void Enemy_Static::Start() {
  // The floor keeps a zero or negative duration away from the tween: 3 gives 120 degrees per
  // second, 0 becomes 0.01.
  float duration = durationRotation > 0.01f ? durationRotation : 0.01f;
  platform::Tweens::Rotate(transform(), 360.0f, duration, platform::RotateMode::Add)
      ->SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Incremental);
}

void Enemy_Static::OnContactStay(platform::Collider2D* other) {
  if (!other || other->tag() != "Web" || !dynamic_cast<platform::PolygonCollider2D*>(other)) return;
  Kill();
}

void Enemy_Static::Kill() {
  if (dead_) return;
  dead_ = true;
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("EnemyDead", 0.9f, 1.1f);
  gameObject()->SetActive(false);
  if (LevelRunEvents::instance) LevelRunEvents::instance->ChangeEnemiesCount();
  if (!PSEnemyStaticDie.empty()) world().Instantiate(PSEnemyStaticDie, transform()->position(), 0.0f);
  if (CMCameras) CMCameras->Play("CMCameras_Shake");
}

}  // namespace game
