#include "arena/LevelWalker.h"

#include "base/AudioManagerScript.h"
#include "base/RunEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PolygonCollider2D.h"

namespace game {

using platform::GameObject;

void LevelWalker::Awake() {
  spider = GameObject::FindWithTag("Spider");
  if (GameObject* rig = GameObject::FindWithTag("CM_Cameras")) CMCameras = rig->GetComponent<platform::Animator>();
  if (!pathAgent) pathAgent = GetComponent<platform::NavAgent>();
  if (!destinationSetter) destinationSetter = GetComponent<platform::NavDestinationSetter>();
}

void LevelWalker::Start() {
  if (isStatic && !targetEvenWhenStatic_) return;
  CreateRandomTarget();
}

void LevelWalker::Update() {
  if (!rndTarget || !pathAgent || !pathAgent->reachedEndOfPath()) return;
  if (isStatic && !wandersWhenStatic_) return;
  SetRandomTarget();
}

platform::Vec2 LevelWalker::SetRandomPosition() {
  float x = static_cast<float>(platform::Random::Range(-3, 3));
  float y = platform::Random::Range(-5.4f, 5.4f);
  return {x, y};
}

void LevelWalker::CreateRandomTarget() {
  rndTarget = GameObject::Create(gameObject()->name + "_Target");
  SetRandomTarget();
}

void LevelWalker::SetRandomTarget() {
  if (!rndTarget) return;
  rndTarget->transform().SetPosition(SetRandomPosition());
  if (destinationSetter) destinationSetter->target = rndTarget.get();
}

void LevelWalker::StartChasingPlayer() {
  if (!canChase_ || chasing_ || dead_) return;
  chasing_ = true;
  if (rndTarget) GameObject::Destroy(rndTarget.get());
  rndTarget = nullptr;
  if (destinationSetter) destinationSetter->target = spider;
  if (pathAgent) pathAgent->maxSpeed = speedToChase;
}

void LevelWalker::OnContactStay(platform::Collider2D* other) {
  if (!other || other->tag() != "Web") return;
  // The line and the area share the tag; only the area kills.
  if (!dynamic_cast<platform::PolygonCollider2D*>(other)) return;
  Die();
}

void LevelWalker::Die() {
  // The removal waits for the end of the frame, and a frame may hold two fixed steps: the first
  // contact alone counts.
  if (dead_) return;
  dead_ = true;
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("EnemyDead", 0.9f, 1.1f);
  GameObject::Destroy(gameObject());
  if (rndTarget) GameObject::Destroy(rndTarget.get());
  if (LevelRunEvents::instance) LevelRunEvents::instance->ChangeEnemiesCount();
  if (!PSEnemyDie.empty()) world().Instantiate(PSEnemyDie, transform()->position(), 0.0f);
  if (shakesOnDeath_ && CMCameras) CMCameras->Play("CMCameras_Shake");
}

void LevelWalker::OnDestroy() {
  // Removed with its level (a reset, the end of a run): the wander point goes too.
  if (rndTarget) GameObject::Destroy(rndTarget.get());
}

}  // namespace game
